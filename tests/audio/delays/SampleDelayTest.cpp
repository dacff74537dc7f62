/*
 * Checks a power-of-two float ring on its own, then a two-channel delay that processes blocks held
 * in a port. The ring tests resize it, pass samples through delay() in place and look back with
 * read(). The latency tests share a fixture that writes a ramp into the port and runs process(),
 * so expected outputs follow from the sample number alone. The closing test runs the ring beside a
 * plain sample-by-sample model and compares output, write index and contents after each step.
 */
#include "audio/delays/AlignedFloatBuffer.h"
#include "audio/delays/LatencyCompensationDelay.h"
#include "support/AudioServices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST (AlignedFloatBuffer, sizesArePowersOfTwoAlignedAndZeroed)
{
    struct Case
    {
        int requested, size;
    };
    const Case cases[] = { { 0, 1 }, { 1, 1 }, { 3, 4 }, { 265, 512 }, { 706, 1024 }, { 1024, 1024 }, { 1218, 2048 } };

    AlignedFloatBuffer ring;
    for (const auto& c : cases)
    {
        // Leaves a non-zero sample behind, so resize() has something to clear. From request 0 to
        // request 1 the size stays 1, and the contents must be zeroed even then.
        ring.push (7.0f);
        ring.resize (c.requested);
        EXPECT_EQ (ring.getSize(), c.size) << c.requested;
        EXPECT_EQ (ring.getMask(), c.size - 1) << c.requested;
        EXPECT_EQ (ring.getWriteIndex(), 0) << c.requested;
        EXPECT_EQ (reinterpret_cast<std::uintptr_t> (ring.data()) % 16, 0u) << c.requested;
        for (int i = 0; i < c.size; ++i)
            ASSERT_EQ (ring.data()[i], 0.0f) << c.requested << " at " << i;
    }
}

TEST (AlignedFloatBuffer, delaysThroughTheRingAndAZeroDelayOnlyKeepsHistory)
{
    AlignedFloatBuffer ring (8);
    std::vector<float> samples (20);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (float) i + 1.0f;

    // Delay 0: unchanged, and the last eight samples are the history.
    auto passed = samples;
    ring.delay (passed.data(), 0, (int) passed.size());
    EXPECT_EQ (passed, samples);
    // The inputs were 1 to 20, so one back is 20 and eight back is 13, the oldest sample the ring
    // still holds.
    for (int back = 1; back <= 8; ++back)
        EXPECT_EQ (ring.read (back), 21.0f - (float) back) << back;

    // Delay 3 continues from that history.
    std::vector<float> next = { 100.0f, 101.0f, 102.0f, 103.0f, 104.0f };
    ring.delay (next.data(), 3, (int) next.size());
    EXPECT_EQ (next, (std::vector<float> { 18.0f, 19.0f, 20.0f, 100.0f, 101.0f }));
}

namespace
{
struct LatencyDelayFixture : ::testing::Test
{
    // The declaration order matters: delay is constructed from registry and port, so both must
    // come before it.
    AudioServices registry { 44100.0 };
    StereoPort port;
    LatencyCompensationDelay delay { registry.provider, port, 0.016 };

    // The right channel is the negated left, so swapped channels show. Callers start at 1, so no
    // fed sample equals the 0 of silence.
    void feed (int n, float start)
    {
        port.perSample = true;
        for (int i = 0; i < n; ++i)
        {
            port.channel (0)[i] = start + (float) i;
            port.channel (1)[i] = -(start + (float) i);
        }
        delay.process (n);
    }
};
} // namespace

TEST_F (LatencyDelayFixture, ringsHoldTheMaximumTimeAtEveryRate)
{
    struct Case
    {
        double rate;
        int ringSize;
    };
    // ceil(44100 × 0.016) = 706 samples, rounded up.
    EXPECT_EQ (delay.getRingSize(), 1024);

    // 96000 × 0.016 = 1536 gives 2048, and 22050 × 0.016 = 352.8 gives 512.
    const Case cases[] = { { 48000.0, 1024 }, { 96000.0, 2048 }, { 22050.0, 512 }, { 44100.0, 1024 } };

    for (const auto& c : cases)
    {
        // Without a reset at the new rate, the 100-sample delay below would return 413 to 512 from
        // this block. The step to 48000 keeps the size at 1024, so clearing only on a size change
        // would fail.
        feed (512, 1.0f);
        registry.math().setSampleRate (c.rate, 512);
        EXPECT_EQ (delay.getRingSize(), c.ringSize) << c.rate;

        // A new rate starts from silence.
        delay.setDelays (100);
        feed (100, 1.0f);
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ (port.channel (0)[i], 0.0f) << c.rate;
    }
}

TEST_F (LatencyDelayFixture, eachChannelHasItsOwnDelayAcrossPieces)
{
    // 265 is longer than a 200-sample piece, so the first input comes out in the second piece, at
    // index 65.
    delay.setDelay (0, 265);
    delay.setDelay (1, 0);
    std::vector<float> left, right;
    for (int piece = 0; piece < 4; ++piece)
    {
        feed (200, 1.0f + 200.0f * (float) piece);
        for (int i = 0; i < 200; ++i)
        {
            left.push_back (port.channel (0)[i]);
            right.push_back (port.channel (1)[i]);
        }
    }

    for (int i = 0; i < 800; ++i)
    {
        ASSERT_EQ (left[(size_t) i], i < 265 ? 0.0f : (float) (i - 265 + 1)) << i;
        ASSERT_EQ (right[(size_t) i], -(float) (i + 1)) << i;
    }
}

TEST_F (LatencyDelayFixture, aConstantPortIsExpandedBeforeTheDelay)
{
    delay.setDelays (10);
    port.setConstant (0.5f);
    delay.process (64);

    EXPECT_TRUE (port.perSample);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ (port.channel (1)[i], i < 10 ? 0.0f : 0.5f) << i;

    // The history must go but the delay of 10 must stay: with no delay, 1, 2, 3 would come
    // straight through.
    delay.clear();
    feed (16, 1.0f);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ (port.channel (0)[i], 0.0f) << "cleared history, at " << i;
}

TEST (AlignedFloatBuffer, delaysInPiecesExactlyAsSampleBySampleForEveryDelayAndLength)
{
    // The one-by-one exchange the ring must match: out = the sample written
    // d pushes ago (the input itself for d = 0), then the input goes in.
    struct Reference
    {
        std::vector<float> ring;
        int writeIndex = 0;

        void delay (float* samples, int d, int count)
        {
            const int mask = (int) ring.size() - 1;
            for (int i = 0; i < count; ++i)
            {
                const float in = samples[i];
                // The mask wraps negative positions: index 2 less 5 is -3, and -3 & 15 is slot 13.
                // Delay 0 needs its own case because the slot at writeIndex still holds the oldest
                // sample.
                samples[i] = d == 0 ? in : ring[(size_t) ((writeIndex - d) & mask)];
                ring[(size_t) writeIndex] = in;
                writeIndex = (writeIndex + 1) & mask;
            }
        }
    };

    struct Step
    {
        int delay, count;
    };
    // Delays from 0 to the ring's size less one, pieces shorter and longer
    // than the ring, and delays that change between pieces.
    const Step steps[] = { { 0, 5 },  { 3, 7 },  { 15, 16 }, { 15, 40 }, { 1, 1 },  { 8, 9 },  { 0, 33 },
                           { 12, 3 }, { 15, 1 }, { 7, 16 },  { 0, 2 },   { 9, 31 }, { 14, 17 } };

    AlignedFloatBuffer ring (16);
    Reference reference { std::vector<float> (16, 0.0f) };
    float next = 1.0f;
    for (const auto& step : steps)
    {
        std::vector<float> samples ((size_t) step.count);
        for (auto& s : samples)
            s = next++;
        // Copied first, because delay() overwrites its input.
        auto expected = samples;

        ring.delay (samples.data(), step.delay, step.count);
        reference.delay (expected.data(), step.delay, step.count);

        ASSERT_EQ (samples, expected) << "delay " << step.delay << ", " << step.count << " samples";
        ASSERT_EQ (ring.getWriteIndex(), reference.writeIndex);
        // Comparing all 16 slots catches a badly stored sample at the step that wrote it, even if
        // no later delay reads it.
        for (int back = 1; back <= 16; ++back)
            ASSERT_EQ (ring.read (back), reference.ring[(size_t) ((reference.writeIndex - back) & 15)]) << back;
    }
}
