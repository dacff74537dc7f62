#include "audio/oscillator/WaveOsc.h"
#include "support/AudioServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr double rate = 48000.0;

// A wave that varies: a hard low point at the start, a rise and a fall.
const std::vector<WavePoint> dipWave { { 0, -1.0f, 3 }, { 2000, 0.3f, 1 }, { 5000, 1.0f, 2 }, { 7000, -0.4f, 1 } };

struct WaveOscFixture : ::testing::Test
{
    WaveOscFixture()
    {
        wave.render (dipWave);
        osc.setWave (&wave, &endPhase);
        osc.setRate (2.0);
    }

    void setEndPhase (float value) { endPhase.getSimpleModifier().set (value, {}); }
    void setQuality (int value) { quality.setIndex (value, {}); }

    // The value the looping kernels give at a table position.
    float expectedAt (double position, bool cubic) const
    {
        const auto index = (int64_t) position;
        const int masked = (int) (index & 8191);
        return cubic ? (*wave.segments)[masked].valueAt ((float) (position - (double) index))
                     : (*wave.table)[masked];
    }

    std::vector<float> renderPiece (int count)
    {
        osc.render (count);
        std::vector<float> out ((size_t) count);
        for (int i = 0; i < count; ++i)
            out[(size_t) i] = port.channel (0)[port.perSample ? i : 0];
        return out;
    }

    AudioServices services { rate };
    const ServiceProvider& provider = services.provider;
    MonoPort port;
    RenderedWave wave;
    FloatState endPhase { 1.0f, 1.0f };
    EnumState<WaveOscQuality> quality { static_cast<WaveOscQuality> (1) };
    WaveOsc osc { provider, &quality, port };
};
} // namespace

TEST_F (WaveOscFixture, loopingKernelsReadTheTableAtThePhasePositions)
{
    struct Case
    {
        int quality;
        double rate, phase;
        int count;
    };

    // The last two steps are above a whole table per sample: the index
    // must still be masked.
    const Case cases[] = {
        { 1, 2.0, 0.0, 512 },  { 2, 2.0, 0.7, 300 },   { 0, 2.0, 0.25, 512 }, { 1, 0.5, 0.999, 64 },
        { 0, 37.3, 0.4, 512 }, { 1, 37.3, 0.4, 512 },  { 1, 60000.0, 0.1, 512 }, { 0, 123456.7, 0.9, 512 },
    };

    for (const auto& c : cases)
    {
        setQuality (c.quality);
        osc.setOneShot (false);
        osc.setRate (c.rate);
        osc.setPhase (c.phase);

        const auto out = renderPiece (c.count);
        ASSERT_TRUE (port.perSample);

        const double inc = c.rate / rate;
        double position = (c.phase + 32.0) * 8192.0;
        for (int i = 0; i < c.count; ++i)
        {
            ASSERT_EQ (out[(size_t) i], expectedAt (position, c.quality != 0))
                << "quality " << c.quality << ", rate " << c.rate << ", sample " << i;
            position += inc * 8192.0;
        }

        EXPECT_DOUBLE_EQ (osc.getPhase(), c.phase + c.count * inc);
        EXPECT_EQ (osc.getLastValue(), out.back());
        EXPECT_DOUBLE_EQ (osc.getWrappedPhase(), c.phase);
    }
}

TEST_F (WaveOscFixture, qualityTwoRendersLikeOneAndNearestHoldsEachSample)
{
    std::vector<float> byQuality[3];
    for (int q = 0; q < 3; ++q)
    {
        setQuality (q);
        osc.setPhase (0.3);
        byQuality[q] = renderPiece (512);
    }

    EXPECT_EQ (byQuality[1], byQuality[2]);
    EXPECT_NE (byQuality[0], byQuality[1]);

    // At 2 Hz the step is 0.3413 positions, so a table sample lasts about 3 samples.
    int longestRun = 1, run = 1;
    for (size_t i = 1; i < byQuality[0].size(); ++i)
    {
        run = byQuality[0][i] == byQuality[0][i - 1] ? run + 1 : 1;
        longestRun = std::max (longestRun, run);
    }
    EXPECT_EQ (longestRun, 3);
}

TEST_F (WaveOscFixture, flatWaveMakesTheWavePortConstant)
{
    RenderedWave flat;
    flat.render (std::vector<WavePoint> { { 0, -0.25f, 1 }, { 4000, -0.25f, 3 } });
    osc.setWave (&flat, &endPhase);
    osc.setPhase (0.5);

    osc.render (256);

    EXPECT_FALSE (port.perSample);
    EXPECT_EQ (port.channel (0)[0], -0.25f);
    EXPECT_EQ (osc.getLastValue(), -0.25f);
    EXPECT_DOUBLE_EQ (osc.getPhase(), 0.5 + 256 * 2.0 / rate);
}

TEST_F (WaveOscFixture, aRenderOfNothingWritesNothing)
{
    osc.setPhase (0.1);
    osc.render (10);
    const float last = osc.getLastValue();
    port.channel (0)[0] = 42.0f;

    osc.render (0);

    EXPECT_EQ (osc.getLastValue(), last);
    EXPECT_EQ (port.channel (0)[0], 42.0f);
    EXPECT_DOUBLE_EQ (osc.getPhase(), 0.1 + 10 * 2.0 / rate);
}

TEST_F (WaveOscFixture, oneShotEndsEarlyFadesOverOneSixtyFourthCycleAndHolds)
{
    // End phase 0.5: playing ends 128 positions early, at phase 0.484375,
    // 3968 positions in: at 2 Hz and 48 kHz the 11625th sample is the last played.
    setEndPhase (0.5f);
    osc.setOneShot (true);
    osc.setPhase (0.0);
    osc.start();

    const double inc = 2.0 / rate;
    const double endPosition = (0.5 + 32.0) * 8192.0 - 128.0;
    const float endValue = (*wave.segments)[4096].valueAt (0.0f);

    std::vector<float> out;
    while (out.size() < 13000)
    {
        const auto piece = renderPiece (500);
        out.insert (out.end(), piece.begin(), piece.end());
    }

    // Each piece starts from its phase; the position steps within it.
    int endSample = -1;
    double phase = 0.0;
    for (int pieceStart = 0; endSample < 0; pieceStart += 500)
    {
        double position = (phase + 32.0) * 8192.0;
        for (int i = pieceStart; i < pieceStart + 500 && endSample < 0; ++i)
        {
            ASSERT_EQ (out[(size_t) i], expectedAt (position, true)) << "sample " << i;
            position += inc * 8192.0;
            if (position >= endPosition)
                endSample = i;
        }
        phase += 500 * inc;
    }
    EXPECT_EQ (endSample, 11624);

    // The fade runs from the last played sample to the end value in 375 samples.
    const float fadeStart = out[(size_t) endSample];
    double progress = 0.0;
    for (int k = 1; k <= 375; ++k)
    {
        progress = std::min (1.0, progress + 64.0 * inc);
        ASSERT_EQ (out[(size_t) (endSample + k)], (endValue - fadeStart) * (float) progress + fadeStart) << "fade sample " << k;
    }
    EXPECT_EQ (out[(size_t) endSample + 375], endValue);
    for (size_t i = (size_t) endSample + 376; i < out.size(); ++i)
        ASSERT_EQ (out[i], endValue);

    EXPECT_TRUE (osc.isStopped());
    EXPECT_EQ (osc.getOneShotPhase(), 0.5f);

    // Stopped: every later piece is the end value, as a constant port.
    osc.render (512);
    EXPECT_FALSE (port.perSample);
    EXPECT_EQ (port.channel (0)[0], endValue);
}

TEST_F (WaveOscFixture, endValueFollowsTheEndPhaseAndSnapsNearTheLimits)
{
    struct Case
    {
        float firstLevel;  // the wave's level at phase 0
        float endPhase;
        float expected;    // NaN: the cubic value at the (raised) end phase
    };

    const float atTable = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        // An end phase of 1 ends at the start of the next cycle.
        { 0.95f, 1.0f, 1.0f },
        { -0.95f, 1.0f, -1.0f },
        { 0.9f, 1.0f, 0.9f },
        { -0.5f, 1.0f, -0.5f },
        // Below the minimum the end phase acts as 0.1.
        { -0.5f, 0.02f, atTable },
        { -0.5f, -3.0f, atTable },
    };

    for (const auto& c : cases)
    {
        RenderedWave shaped;
        shaped.render (std::vector<WavePoint> { { 0, c.firstLevel, 3 }, { 4096, 0.0f, 1 } });
        osc.setWave (&shaped, &endPhase);
        setEndPhase (c.endPhase);

        osc.stop();
        osc.setOneShot (true);
        osc.render (64);

        const float expected = std::isnan (c.expected) ? (*shaped.segments)[819].valueAt ((float) (0.1f * 8192.0 - 819.0))
                                                       : c.expected;
        EXPECT_EQ (port.channel (0)[0], expected) << "level " << c.firstLevel << ", end phase " << c.endPhase;
        EXPECT_FALSE (port.perSample);
    }
}

TEST_F (WaveOscFixture, endReachedAtTheLastSampleLeavesTheFadeToTheNextPiece)
{
    // At rate = rate / 8192 the step is one position per sample, so the end
    // position (0.5 + 32) * 8192 - 128 is reached after exactly 3968 samples.
    setEndPhase (0.5f);
    osc.setRate (rate / 8192.0);
    osc.setOneShot (true);
    osc.setPhase (0.0);
    osc.start();

    for (int i = 0; i < 7; ++i)
        osc.render (512);
    osc.render (384);
    EXPECT_EQ (osc.getPlayState(), WaveOsc::ending);
    EXPECT_EQ (osc.getLastValue(), expectedAt (32.0 * 8192.0 + 3967.0, true));

    // The fade lasts 128 samples at this rate.
    const float fadeStart = osc.getLastValue();
    const auto next = renderPiece (200);
    EXPECT_NE (next[0], fadeStart);
    EXPECT_EQ (next[127], (*wave.segments)[4096].valueAt (0.0f));
    EXPECT_TRUE (osc.isStopped());
}

TEST_F (WaveOscFixture, restartWhileEndingOrStoppedPlaysFromPhaseZeroWithoutFade)
{
    setEndPhase (0.1f);
    osc.setOneShot (true);

    for (int piecesBeforeRestart : { 5, 40 })  // 5: still fading; 40: stopped
    {
        osc.setPhase (0.0);
        osc.start();
        for (int i = 0; i < piecesBeforeRestart; ++i)
            osc.render (512);
        EXPECT_NE (osc.getPlayState(), WaveOsc::playing);

        osc.setPhase (0.0);
        osc.start();
        const auto out = renderPiece (64);

        double position = 32.0 * 8192.0;
        for (int i = 0; i < 64; ++i)
        {
            ASSERT_EQ (out[(size_t) i], expectedAt (position, true)) << piecesBeforeRestart << " pieces, sample " << i;
            position += 2.0 / rate * 8192.0;
        }
    }
}

TEST_F (WaveOscFixture, flatOneShotHoldsTheSnappedEndValueForTheWholeBlockOnceItEnds)
{
    RenderedWave flat;
    flat.render (std::vector<WavePoint> { { 0, -0.93f, 1 } });
    osc.setWave (&flat, &endPhase);
    setEndPhase (0.5f);
    osc.setOneShot (true);
    osc.setPhase (0.0);
    osc.start();

    // The end lies 11625 samples in: 22 pieces of 512 stay at the wave's value.
    for (int i = 0; i < 22; ++i)
    {
        osc.render (512);
        ASSERT_FALSE (port.perSample);
        ASSERT_EQ (port.channel (0)[0], -0.93f);
    }

    osc.render (512);
    EXPECT_FALSE (port.perSample);
    EXPECT_EQ (port.channel (0)[0], -1.0f);
    EXPECT_TRUE (osc.isStopped());
}

TEST_F (WaveOscFixture, withoutAnEndPhaseTheWaveEndsAtItsSeam)
{
    osc.setWave (&wave, nullptr);
    osc.setOneShot (true);
    osc.setRate (rate / 8192.0);
    osc.setPhase (0.0);
    osc.start();

    // 270208 - 32 * 8192 = 8064 samples of play, then 128 of fade.
    int played = 0;
    while (osc.getPlayState() == WaveOsc::playing && played < 9000)
    {
        osc.render (64);
        played += 64;
    }
    EXPECT_EQ (played, 8064);

    osc.render (128);
    EXPECT_EQ (osc.getLastValue(), wave.state.seamValue);
    EXPECT_TRUE (osc.isStopped());
    EXPECT_FLOAT_EQ (osc.getDisplayPhase(), (float) (1.0 - 1.0 / 8192.0));
}

TEST_F (WaveOscFixture, aNewOneShotOscillatorHoldsTheEndValueUntilItsFirstRestart)
{
    setEndPhase (1.0f);
    osc.setOneShot (true);

    osc.render (128);

    EXPECT_FALSE (port.perSample);
    EXPECT_EQ (port.channel (0)[0], -1.0f);  // the wave's value at phase 0, snapped
    EXPECT_FLOAT_EQ (osc.getDisplayPhase(), (float) (1.0 - 1.0 / 8192.0));
}

TEST_F (WaveOscFixture, retriggerStartIsTheTableStartOrAFlatWavesConstantWithNoSlope)
{
    osc.setRate (2.0);
    const auto varying = osc.getRetriggerStart();
    EXPECT_EQ (varying.value, (*wave.table)[0]);
    EXPECT_EQ (varying.slope, 8192.0f / 24000.0f * ((*wave.table)[1] - (*wave.table)[0]));
    EXPECT_NE (varying.slope, 0.0f);

    // A rate of 0 gives no slope rather than a division by zero.
    osc.setRate (0.0);
    EXPECT_EQ (osc.getRetriggerStart().slope, 0.0f);

    // A flat wave has no table to read (its storages are not even allocated).
    RenderedWave flat;
    flat.render (std::vector<WavePoint> { { 0, 0.4f, 2 }, { 6000, 0.4f, 1 } });
    ASSERT_EQ (flat.table, nullptr);
    osc.setWave (&flat, &endPhase);
    osc.setRate (2.0);
    const auto constant = osc.getRetriggerStart();
    EXPECT_EQ (constant.value, 0.4f);
    EXPECT_EQ (constant.slope, 0.0f);

    // A wave that was varying and became flat keeps stale tables beside it.
    wave.render (std::vector<WavePoint> { { 0, -0.7f, 3 } });
    ASSERT_NE (wave.table, nullptr);
    osc.setWave (&wave, &endPhase);
    EXPECT_EQ (osc.getRetriggerStart().value, -0.7f);
    EXPECT_EQ (osc.getRetriggerStart().slope, 0.0f);
}

TEST_F (WaveOscFixture, stopReturnsToPhaseZeroStopped)
{
    osc.setPhase (0.6);
    osc.start();
    osc.render (100);

    osc.stop();

    EXPECT_TRUE (osc.isStopped());
    EXPECT_EQ (osc.getPhase(), 0.0);
    EXPECT_EQ (osc.getOneShotPhase(), 0.0f);
}
