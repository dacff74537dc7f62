/*
 * Runs runStereoOnePoleCascade, high-pass and low-pass, beside a plain reference that takes each
 * sample through four one-pole stages in turn. Both sides get equal copies of the noise and the
 * same gain, but keep their own four states per channel. Those states live through the whole list
 * of lengths, so a wrong state left by one piece also spoils the pieces after it.
 */
#include "audio/trigger/StereoOnePoleCascade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The four stages one after the other, sample by sample: what the staggered
// lanes must give to the bit.
void cascadeOneByOne (std::vector<float>& x, float (&states)[4], float gain, bool highPass)
{
    for (auto& sample : x)
    {
        float signal = sample;
        for (auto& s : states)
        {
            // With s = 0, signal = 1 and gain = 0.25, v and low are 0.25 and s becomes 0.5.
            // Regrouping these sums can change the rounding, and the results are compared exactly.
            const float v = (signal - s) * gain;
            const float low = s + v;
            s = low + v;
            signal = highPass ? signal - low : low;
        }
        sample = signal;
    }
}

std::vector<float> noise (int n, unsigned seed)
{
    std::vector<float> x ((size_t) n);
    for (auto& v : x)
    {
        seed = seed * 1664525u + 1013904223u;
        // The shift leaves 24 bits, so the quotient runs from -1 to just below 1.
        v = (float) ((int) (seed >> 8) - (1 << 23)) / (float) (1 << 23);
    }
    return x;
}
} // namespace

TEST (StereoOnePoleCascade, matchesTheStagesRunOneAfterTheOtherForEveryLengthAndInPieces)
{
    // Lengths shorter than the four stages, around them, and a whole
    // sub-block; the states carry over from piece to piece.
    const int lengths[] = { 0, 1, 2, 3, 4, 5, 7, 64, 512, 1, 3 };

    for (const bool highPass : { true, false })
    {
        float left[4] {}, right[4] {}, leftExpected[4] {}, rightExpected[4] {};
        const float gain = 0.0612f;
        unsigned seed = 1;

        for (const int n : lengths)
        {
            // Left and right take different seeds, so swapped channels would show.
            auto l = noise (n, seed++), r = noise (n, seed++);
            auto lExpected = l, rExpected = r;

            if (highPass)
                runStereoOnePoleCascade<true> (l.data(), r.data(), left, right, gain, n);
            else
                runStereoOnePoleCascade<false> (l.data(), r.data(), left, right, gain, n);
            cascadeOneByOne (lExpected, leftExpected, gain, highPass);
            cascadeOneByOne (rExpected, rightExpected, gain, highPass);

            ASSERT_EQ (l, lExpected) << (highPass ? "high-pass, " : "low-pass, ") << n << " samples";
            ASSERT_EQ (r, rExpected) << (highPass ? "high-pass, " : "low-pass, ") << n << " samples";
            for (int k = 0; k < 4; ++k)
            {
                ASSERT_EQ (left[k], leftExpected[k]) << k;
                ASSERT_EQ (right[k], rightExpected[k]) << k;
            }
        }
    }
}
