/*
 * Checks the transport arithmetic: tempo, musical position and seconds, and the ramps that give
 * them per sample. The fixture's play head supplies a host position, beginBlock takes it in,
 * prepareSubBlock readies the next stretch and advance moves the read position. Ramp index 0 is
 * the current sample, positive indices look ahead and negative ones reach into the history.
 * Further tests cover the listeners told of sample rate changes, and TransportRamp on its own,
 * where values must match exactly.
 */
#include "audio/math/AudioMath.h"
#include "audio/math/FilterAudioMath.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double rate = 48000.0;

struct AudioMathFixture : ::testing::Test
{
    AudioMathFixture() { math.setSampleRate (rate, 512); math.reset(); }

    // Quarter notes per sample at the tempo now in force: 120 / 60 / 48000 is 1/24000. It follows
    // getTempo, so it has to be read after the beginBlock that sets the tempo.
    double slope() const { return math.getTempo() / 60.0 / rate; }

    ServiceProvider provider;
    // Built from provider, so it must stay declared after it; members are constructed in
    // declaration order.
    AudioMath math { provider };
    TestPlayHead head;
};

struct RecordingListener : AbstractBroadcaster<SamplerateListener>::Listener
{
    void sampleRateChanged (double newRate) override
    {
        // Recorded before the callback runs, so the rate is kept even when the callback removes
        // this listener.
        rates.push_back (newRate);
        if (onChange)
            onChange();
    }

    std::vector<double> rates;
    std::function<void()> onChange;
};
} // namespace

TEST_F (AudioMathFixture, withoutPlayHeadOrPositionTheTempoIsTheMinimumAndNothingPlays)
{
    math.beginBlock (nullptr, false, 512, 0);
    EXPECT_EQ (math.getTempo(), 1.0);
    EXPECT_EQ (math.getPpq(), 0.0);
    EXPECT_FALSE (math.isPlaying());

    // A play head that exists but reports no position must give the same result as no play head.
    head.hasPosition = false;
    math.beginBlock (&head, true, 512, 0);
    EXPECT_EQ (math.getTempo(), 1.0);
    EXPECT_FALSE (math.isPlaying());
}

TEST_F (AudioMathFixture, denominatorScaledTempoKeepsFractionalSignatures)
{
    // With scaling on, the expected tempo is bpm * denominator / 4 with a floor of 1: 120 in x/8
    // gives 240, and 2 in x/1 gives 0.5, which is raised to 1.
    struct Case
    {
        int denominator;
        double bpm;
        double expected;
    };
    const Case cases[] = {
        { 4, 120.0, 120.0 }, { 8, 120.0, 240.0 }, { 2, 120.0, 60.0 },
        { 1, 120.0, 30.0 },  { 16, 90.0, 360.0 }, { 1, 2.0, 1.0 },
    };

    for (const auto& c : cases)
    {
        head.play (c.bpm, 0.0);
        head.position.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, c.denominator });
        math.beginBlock (&head, true, 64, 0);
        EXPECT_DOUBLE_EQ (math.getTempo(), c.expected) << "x/" << c.denominator;

        math.beginBlock (&head, false, 64, 0);
        EXPECT_DOUBLE_EQ (math.getTempo(), std::max (1.0, c.bpm)) << "unscaled x/" << c.denominator;
    }
}

TEST_F (AudioMathFixture, smallDriftsAreLeftToTheRampsLargeOnesAndOffsetChangesResynchronise)
{
    head.play (120.0, 10.0);
    math.beginBlock (&head, false, 480, 0);
    EXPECT_EQ (math.getPpq(), 10.0) << "a start takes the host position";
    math.advance (480);
    const double running = math.getPpq();
    // 480 samples are 0.01 s, and 120 bpm is 2 quarters per second, so the position moves by 0.02.
    EXPECT_NEAR (running, 10.02, 1e-12);

    head.play (120.0, running + 0.0005);
    math.beginBlock (&head, false, 480, 0);
    EXPECT_EQ (math.getPpq(), running) << "a drift below 0.001 is kept";

    head.play (120.0, running + 0.002);
    math.beginBlock (&head, false, 480, 0);
    EXPECT_EQ (math.getPpq(), running + 0.002);

    // The same small drift, but with a new delay-compensation offset.
    const int offsetB = 96;
    // The position now stands at running + 0.002, so this target is only 0.0001 away and would be
    // ignored if the offset had not changed.
    const double target = running + 0.0021;
    // The host position is placed ahead by the length of the offset, 2 quarters per second * 96 /
    // 48000 = 0.004, which beginBlock must take off again to land on target.
    head.play (120.0, target + 2.0 * offsetB / rate);
    math.beginBlock (&head, false, 480, offsetB);
    EXPECT_NEAR (math.getPpq(), target, 1e-12);
    EXPECT_EQ (math.getOffsetB(), offsetB);
}

TEST_F (AudioMathFixture, rampsHoldTheBlockAndAStraightHistoryFromTheStart)
{
    head.play (120.0, 4.0, 2.0);
    math.beginBlock (&head, false, 256, 0);
    const double s = slope();

    // Reads 512 values after a block of 256, so the ramp must be filled beyond the block itself.
    for (int i = 0; i < 512; ++i)
    {
        ASSERT_NEAR (math.getPpqRamp().valueAt (i), 4.0 + i * s, 1e-12) << i;
        ASSERT_NEAR (math.getSecondsRamp().valueAt (i), 2.0 + i / rate, 1e-12) << i;
    }
    // Nothing played before the start, so the history has to be extrapolated backwards at the same
    // slope: 24 samples back reads 4.0 - 24/24000 = 3.999.
    for (int k = 1; k <= math.getHistoryLength(); ++k)
        ASSERT_NEAR (math.getPpqRamp().valueAt (-k), 4.0 - k * s, 1e-12) << k;

    math.advance (100);
    EXPECT_NEAR (math.getPpqRamp().valueAt (0), math.getPpq(), 1e-12);
    EXPECT_NEAR (math.getSeconds(), 2.0 + 100 / rate, 1e-12);

    const double ppq = math.getPpq();
    math.advance (0);
    EXPECT_EQ (math.getPpq(), ppq);
}

TEST_F (AudioMathFixture, aBlockLargerThanTheHostAnnouncedFillsPerSubBlockWithoutGrowing)
{
    const int ringSize = math.getPpqRamp().size();
    const int blockSize = ringSize; // far beyond what fits beside the history

    head.play (120.0, 1.0);
    math.beginBlock (&head, false, blockSize, 0);
    EXPECT_EQ (math.getPpqRamp().size(), ringSize);

    const double s = slope();
    for (int offset = 0; offset < blockSize; offset += 512)
    {
        // Has to come before the reads and the advance after them, since each sub-block is filled
        // from the current read position.
        math.prepareSubBlock (512);
        for (int i = 0; i < 512; ++i)
            ASSERT_NEAR (math.getPpqRamp().valueAt (i), 1.0 + (offset + i) * s, 1e-9) << offset + i;
        // In the first sub-block this history lies before the start; from the second on, it
        // reaches into samples that earlier sub-blocks wrote.
        for (int k = 1; k <= math.getHistoryLength(); ++k)
            ASSERT_NEAR (math.getPpqRamp().valueAt (-k), 1.0 + (offset - k) * s, 1e-9) << offset - k;
        math.advance (512);
    }
    EXPECT_EQ (math.getPpqRamp().size(), ringSize);

    // The next block of an ordinary size fills as a whole again.
    head.play (120.0, math.getPpq());
    math.beginBlock (&head, false, 512, 0);
    math.prepareSubBlock (512);
    EXPECT_NEAR (math.getPpqRamp().valueAt (1023), math.getPpq() + 1023 * s, 1e-9);
}

TEST_F (AudioMathFixture, resetZeroesPositionsWithAStraightHistory)
{
    head.play (120.0, 7.0);
    math.beginBlock (&head, false, 512, 0);
    math.advance (300);
    math.reset();

    EXPECT_EQ (math.getPpq(), 0.0);
    EXPECT_EQ (math.getSeconds(), 0.0);
    EXPECT_EQ (math.getOffsetB(), 0);
    for (int k = 0; k <= math.getHistoryLength(); ++k)
        ASSERT_NEAR (math.getPpqRamp().valueAt (-k), -k * slope(), 1e-12) << k;
}

TEST_F (AudioMathFixture, sampleRateListenersHearChangesOnlyOfTheRate)
{
    RecordingListener listener;
    math.addListener (&listener);
    EXPECT_EQ (listener.rates, std::vector<double> { rate }) << "told at once when added";

    math.setSampleRate (rate, 8192);
    EXPECT_EQ (listener.rates.size(), 1u) << "a new block size alone notifies nobody";
    EXPECT_EQ (math.getBlockSize(), 8192);
    // The ring must hold at least three blocks, here 24576 values.
    EXPECT_GE (math.getPpqRamp().size(), 3 * 8192);

    math.setSampleRate (96000.0, 8192);
    EXPECT_EQ (listener.rates.back(), 96000.0);
    EXPECT_EQ (math.getInverseSampleRate(), 1.0 / 96000.0);

    // NaN is included because it compares false with everything, so a plain test for zero or less
    // would let it through.
    for (double bad : { 0.0, -44100.0, std::nan ("") })
        math.setSampleRate (bad, 512);
    EXPECT_EQ (math.getSampleRate(), 96000.0) << "a rate that is not positive is refused";
    EXPECT_EQ (listener.rates.size(), 2u);

    // The listener is a local and goes before the fixture's math does, so it must be taken off the
    // list here.
    math.removeListener (&listener);
}

TEST_F (AudioMathFixture, aListenerRemovingItselfDuringNotificationSkipsNoOther)
{
    RecordingListener first, second;
    math.addListener (&first);
    math.addListener (&second);
    // Set only after addListener, which notifies at once; set earlier, it would already remove the
    // listener while it was being added.
    first.onChange = [&] { math.removeListener (&first); };

    math.setSampleRate (44100.0, 512);
    EXPECT_EQ (first.rates.back(), 44100.0);
    EXPECT_EQ (second.rates, (std::vector<double> { rate, 44100.0 }));

    math.setSampleRate (22050.0, 512);
    EXPECT_EQ (first.rates.back(), 44100.0) << "removed";
    EXPECT_EQ (second.rates.back(), 22050.0);
    math.removeListener (&second);
}

TEST_F (AudioMathFixture, filterMathFollowsTheRateUntilItGoes)
{
    auto filterMath = std::make_unique<FilterAudioMath> (math);
    auto& filter = *filterMath;
    EXPECT_EQ (math.getNumListeners(), 1);
    // 19 semitones above 6.875 Hz: 6.875 * 2.99661 is about 20.6017. The expected coefficient is
    // pi times this over the rate, about 0.001348 at 48000.
    const double f0 = 6.875 * std::pow (2.0, 19.0 / 12.0);
    EXPECT_NEAR (FilterAudioMath::referenceFrequency, 20.6017, 1e-4);
    EXPECT_DOUBLE_EQ (filter.getW(), f0 * juce::MathConstants<double>::pi / rate);

    math.setSampleRate (96000.0, 512);
    EXPECT_DOUBLE_EQ (filter.getW(), f0 * juce::MathConstants<double>::pi / 96000.0);
    EXPECT_DOUBLE_EQ (filter.getHalfW(), filter.getW() / 2.0);

    // The destructor must deregister, or the rate change below would call a destroyed listener.
    // The filter reference dangles from here on.
    filterMath.reset();
    EXPECT_EQ (math.getNumListeners(), 0);
    math.setSampleRate (44100.0, 512);
}

TEST (TransportRamp, fillsAcrossTheSeamOfTheRingValueForValue)
{
    // Every value is start + i * slope to the bit, wherever the ring wraps.
    TransportRamp ramp;
    ramp.resize (64);
    const double start = 12.25, slope = 1.0 / 48000.0 * 2.0;

    for (int block = 0; block < 9; ++block)
    {
        const double blockStart = start + block * 40 * slope;
        // Writes 50 values although the next block starts 40 further on, so the last 10 are
        // overwritten. Nine blocks cover 360 samples against a ring of 64, which makes the writes
        // cross the seam.
        ramp.beginBlock (blockStart, slope, 50, 40);
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ (ramp.valueAt (i), blockStart + i * slope) << "block " << block << ", value " << i;

        // Moves the read position so that the refill starts at another place in the ring;
        // advancing by -17 afterwards takes that back.
        ramp.advance (17);
        ramp.fillFromRead (blockStart, slope, 30);
        for (int i = 0; i < 30; ++i)
            ASSERT_EQ (ramp.valueAt (i), blockStart + i * slope) << "block " << block << ", refill " << i;
        ramp.advance (-17);
    }
}

TEST (TransportRamp, tinyBlocksKeepTheirWholeHistoryWhenTheLinesOverflow)
{
    // Blocks of 3 samples (6 written, 3 ahead) leave more lines than the ramp
    // keeps as lines, so the older ones go into the per-sample values; every
    // value within the history still reads as the block that wrote it last.
    constexpr int history = 100, step = 3;
    TransportRamp ramp;
    ramp.resize (history + 64, history);
    const double slope = 0.001;
    ramp.rebuildHistory (0.0, slope, history);

    // From block 34 on, the oldest value in reach is at position 102 - 100 = 2, so the rebuilt
    // history has dropped out and only block-written values are left.
    for (int block = 0; block < 200; ++block)
    {
        const double start = block * step * slope;
        ramp.beginBlock (start, slope, 2 * step, step);
        for (int k = -history; k < 2 * step; ++k)
        {
            // Position k of this block was last written by block b at its value k - (b - block) * step.
            const int position = block * step + k;
            // In block 10, k = -4 is position 26, written last by block 8. k = 5 is position 35,
            // where 35 / 3 gives 11, but block 11 has not run yet, so the minimum picks 10.
            const int writer = position < 0 ? -1 : std::min (block, position / step);
            // Computed as the writer's start plus index * slope, not as position * slope, because
            // rounding could differ and the comparison is exact.
            const double expected = writer < 0 ? 0.0 - (-position) * slope
                                               : writer * step * slope + (position - writer * step) * slope;
            ASSERT_EQ (ramp.valueAt (k), expected) << "block " << block << ", value " << k;
        }
    }
}
