#pragma once

#include <algorithm>

// Four one-pole stages in series (v = (x - s) g, low = s + v, s = low + v;
// a stage passes low, or x - low for a high-pass) on both channels of a
// stereo signal, in place. The eight stages run as eight lanes of one loop:
// stage k works on sample i - k while stage 0 takes sample i, so no lane waits
// for the one before it within a sample. Every stage still sees its samples
// in order, so the output is the same as running the stages one after the
// other sample by sample. Audio thread; no state of its own.
template <bool HighPass>
void runStereoOnePoleCascade (float* left, float* right, float (&leftStates)[4], float (&rightStates)[4], float gain,
                              int count) noexcept
{
    constexpr int stages = 4;
    constexpr int lanes = 2 * stages; // lane = channel * stages + stage

    if (count <= 0)
        return;

    float s[lanes], carry[lanes] {};
    for (int k = 0; k < stages; ++k)
    {
        s[k] = leftStates[k];
        s[stages + k] = rightStates[k];
    }

    auto step = [&] (float (&in)[lanes], int lane)
    {
        const float v = (in[lane] - s[lane]) * gain;
        const float low = s[lane] + v;
        s[lane] = low + v;
        carry[lane] = HighPass ? in[lane] - low : low;
    };

    auto gather = [&] (float (&in)[lanes], int t)
    {
        for (int k = stages - 1; k > 0; --k)
        {
            in[k] = carry[k - 1];
            in[stages + k] = carry[stages + k - 1];
        }
        in[0] = t < count ? left[t] : 0.0f;
        in[stages] = t < count ? right[t] : 0.0f;
    };

    // Step t runs stage k on sample t - k where that sample exists.
    auto partialStep = [&] (int t)
    {
        float in[lanes];
        gather (in, t);
        for (int lane = 0; lane < lanes; ++lane)
        {
            const int i = t - lane % stages;
            if (i >= 0 && i < count)
                step (in, lane);
        }
        if (t - (stages - 1) >= 0)
        {
            left[t - (stages - 1)] = carry[stages - 1];
            right[t - (stages - 1)] = carry[lanes - 1];
        }
    };

    const int fullFrom = stages - 1, fullTo = count; // steps with every lane busy
    int t = 0;
    for (; t < std::min (fullFrom, count + stages - 1); ++t)
        partialStep (t);

    for (; t < fullTo; ++t)
    {
        float in[lanes];
        in[0] = left[t];
        in[stages] = right[t];
        for (int k = 1; k < stages; ++k)
        {
            in[k] = carry[k - 1];
            in[stages + k] = carry[stages + k - 1];
        }
        for (int lane = 0; lane < lanes; ++lane)
        {
            const float v = (in[lane] - s[lane]) * gain;
            const float low = s[lane] + v;
            s[lane] = low + v;
            carry[lane] = HighPass ? in[lane] - low : low;
        }
        left[t - (stages - 1)] = carry[stages - 1];
        right[t - (stages - 1)] = carry[lanes - 1];
    }

    for (; t < count + stages - 1; ++t)
        partialStep (t);

    for (int k = 0; k < stages; ++k)
    {
        leftStates[k] = s[k];
        rightStates[k] = s[stages + k];
    }
}
