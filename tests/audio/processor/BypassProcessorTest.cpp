/*
 * Checks how the bypass node crossfades between the processed signal and the delayed dry input,
 * sample by sample. The effect under test outputs silence, so whatever can be heard is the dry
 * share, and its recorded input shows when it runs and how that input is faded. A session feeds it
 * a signal computed from a running sample clock, so the dry sample expected at any moment follows
 * from its index minus the latency. Two tests look at the node's sizes and its curve alone; the
 * others go through processBlock and processBlockBypassed.
 */
#include "audio/processor/AudioProcessor.h"
#include "audio/processor/BypassProcessor.h"
#include "support/AudioServices.h"

#include "support/DocumentEdits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// An effect whose processed output is silence, so that the output shows the
// dry share of the crossfade directly; it records the input it was given.
class SilentEffect : public AudioProcessor
{
public:
    BypassProcessor& bypassNode() { return *bypass; }

    std::vector<float> seen;

protected:
    void processSegment (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&, int offset, int length) override
    {
        // Recorded before the buffer is cleared, and from channel 0 only. Since the vector grows
        // just when this runs, its size also tells whether the effect was called at all.
        for (int i = 0; i < length; ++i)
            seen.push_back (buffer.getSample (0, offset + i));
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            buffer.clear (ch, offset, length);
    }
};

float input (int ch, juce::int64 i)
{
    // Repeats every 101 samples and never reaches zero: channel 0 stays between 0.5 and 1, channel
    // 1 between -0.5 and -0.25. A dry sample can therefore not be mistaken for silence, nor one
    // channel for the other.
    return (ch == 0 ? 0.5f : -0.25f) * (1.0f + (float) (i % 101) / 101.0f);
}

struct BypassSession
{
    BypassSession (double rate, int speedType)
    {
        // The speed type determines the latency: type 0 has none, type 1 gives 265 samples at
        // 44100 Hz and type 2 gives 288 at 48000 Hz.
        DocumentEdits::set (effect.getAudioDocument()->speedType, static_cast<OscControllerBeatRetriggeredSpeedType> (speedType));
        effect.setPlayConfigDetails (2, 2, rate, 512);
        effect.prepareToPlay (rate, 512);
    }

    // Runs blocks of n samples and returns the output of channel 0 and 1.
    std::vector<float> run (int total, bool bypassed, int n = 512, std::vector<float>* right = nullptr)
    {
        std::vector<float> left;
        // Runs whole blocks only, so total should be a multiple of n; otherwise the last block
        // goes past it and the result is longer than asked for.
        for (int done = 0; done < total; done += n)
        {
            juce::AudioBuffer<float> buffer (2, n);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < n; ++i)
                    buffer.setSample (ch, i, input (ch, clock + i));
            juce::MidiBuffer midi;
            if (bypassed)
                effect.processBlockBypassed (buffer, midi);
            else
                effect.processBlock (buffer, midi);
            // The clock carries on over calls to run(), which keeps the input continuous when the
            // session switches between processing and bypass.
            clock += n;
            for (int i = 0; i < n; ++i)
            {
                left.push_back (buffer.getSample (0, i));
                if (right != nullptr)
                    right->push_back (buffer.getSample (1, i));
            }
        }
        return left;
    }

    SilentEffect effect;
    juce::int64 clock = 0;
};
} // namespace

TEST (BypassProcessor, ringsAndFadeFollowTheSampleRate)
{
    struct Case
    {
        double rate;
        int dryDelayLength, dryRing, gainRing, fadeLength;
    };
    // The fade is cut to whole samples: 44100 × 0.002 = 88.2 becomes 88. The dry ring is a power
    // of two that holds the delay, so it grows from 1024 to 2048 once the delay reaches 1536.
    const Case cases[] = {
        { 44100.0, 706, 1024, 2048, 88 },
        { 48000.0, 768, 1024, 2048, 96 },
        { 96000.0, 1536, 2048, 2048, 192 },
    };

    AudioServices registry { 44100.0 };
    // A single node serves all rates, so it has to follow each later change of the sample rate and
    // not just the one it was created with.
    BypassProcessor bypass (registry.provider);
    for (const auto& c : cases)
    {
        registry.math().setSampleRate (c.rate, 512);
        EXPECT_EQ (bypass.dryDelayLength, c.dryDelayLength) << c.rate;
        EXPECT_EQ (bypass.getDryDelayRingSize(), c.dryRing) << c.rate;
        EXPECT_EQ (bypass.getGainRingSize(), c.gainRing) << c.rate;
        EXPECT_EQ (bypass.getFadeLength(), c.fadeLength) << c.rate;
        EXPECT_TRUE (bypass.isFullyProcessed()) << c.rate;
        EXPECT_EQ (bypass.processedRun, (juce::uint64) c.dryDelayLength) << "no fade is pending at rest";
    }
}

TEST (BypassProcessor, theCurveIsTheQuinticSmoothstep)
{
    EXPECT_EQ (BypassProcessor::curve (0.0f), 0.0f);
    EXPECT_EQ (BypassProcessor::curve (1.0f), 1.0f);
    EXPECT_FLOAT_EQ (BypassProcessor::curve (0.5f), 0.5f);
    // 6x^5 - 15x^4 + 10x^3 at 0.25 is 0.005859375 - 0.05859375 + 0.15625 = 0.103515625.
    EXPECT_FLOAT_EQ (BypassProcessor::curve (0.25f), 0.103515625f);
}

// The host's bypass fades the silent effect out and the dry input in over
// trunc(rate × 2 ms) samples, after the latency, and lands exactly on the
// input delayed by the latency.
TEST (BypassProcessor, bypassReachesTheDelayedDrySignalAlongTheCurve)
{
    struct Case
    {
        double rate;
        int speedType, latency, fade;
    };
    const Case cases[] = {
        { 44100.0, 0, 0, 88 },
        { 44100.0, 1, 265, 88 },
        { 48000.0, 0, 0, 96 },
        { 48000.0, 2, 288, 96 },
    };

    for (const auto& c : cases)
    {
        BypassSession session (c.rate, c.speedType);
        ASSERT_EQ (session.effect.getComputedLatency(), c.latency);
        for (float v : session.run (2048, false))
            ASSERT_EQ (v, 0.0f) << "processed";

        // Taken before the run, which moves the clock on.
        const auto start = session.clock;
        std::vector<float> right;
        const auto left = session.run (2048, true, 512, &right);
        for (int j = 0; j < 2048; ++j)
        {
            const auto dryIndex = start + j - c.latency;
            // The fade starts once the latency has passed, and its first sample is already one
            // step in. With a latency of 265 and a fade of 88, j = 265 gives 1 and j = 352 gives
            // 88, the first fully dry sample.
            const int faded = j - c.latency + 1; // samples of fade behind this one
            if (faded <= 0)
            {
                ASSERT_EQ (left[(size_t) j], 0.0f) << c.rate << " latency " << c.latency << " at " << j;
            }
            else if (faded < c.fade)
            {
                const float x = 1.0f - (float) faded / (float) c.fade;
                const float dryGain = 1.0f - BypassProcessor::curve (x);
                ASSERT_NEAR (left[(size_t) j], dryGain * input (0, dryIndex), 1e-6f) << c.rate << " at " << j;
                ASSERT_LT (std::abs (left[(size_t) j]), std::abs (input (0, dryIndex))) << c.rate << " at " << j;
            }
            else
            {
                // Exact equality: after the fade the dry samples must come through unscaled,
                // without a rounding error from a gain close to 1.
                ASSERT_EQ (left[(size_t) j], input (0, dryIndex)) << c.rate << " exactly dry from sample " << j;
                ASSERT_EQ (right[(size_t) j], input (1, dryIndex)) << c.rate << " exactly dry from sample " << j;
            }
        }
        EXPECT_TRUE (session.effect.bypassNode().isFullyBypassed());
    }
}

TEST (BypassProcessor, onceFullyBypassedTheEffectStopsAndResumesWithItsInputFadedIn)
{
    BypassSession session (44100.0, 1);
    session.run (1024, false);
    // Long enough to pass the latency of 265 and the fade of 88 several times over.
    session.run (2048, true, 64);

    // The effect stopped once the bypassed state outlasted the latency.
    const auto seenWhileBypassed = session.effect.seen.size();
    session.run (512, true, 64);
    EXPECT_EQ (session.effect.seen.size(), seenWhileBypassed);

    session.effect.seen.clear();
    const auto back = session.run (2048, false, 64);
    const auto& seen = session.effect.seen;
    ASSERT_EQ (seen.size(), 2048u);
    EXPECT_EQ (seen[0], 0.0f) << "the input fades in from silence";
    for (int i = 1; i < 88; ++i)
        ASSERT_NEAR (seen[(size_t) i], std::sqrt (BypassProcessor::curve ((float) i / 88.0f)) * input (0, 1024 + 2560 + i), 1e-6f) << i;
    for (int i = 88; i < 2048; ++i)
        ASSERT_EQ (seen[(size_t) i], input (0, 1024 + 2560 + i)) << i;

    // The output keeps the delayed dry signal for the latency, fades and
    // ends on the (silent) processed signal.
    for (int j = 0; j < 265; ++j)
        ASSERT_EQ (back[(size_t) j], input (0, 1024 + 2560 + j - 265)) << j;
    for (int j = 265 + 88; j < 2048; ++j)
        ASSERT_EQ (back[(size_t) j], 0.0f) << j;
    EXPECT_TRUE (session.effect.bypassNode().isFullyProcessed());
    // The equal-power mode belongs to the way back from bypass and has to be off again once that
    // fade is over.
    EXPECT_FALSE (session.effect.bypassNode().equalPower);
}

TEST (BypassProcessor, resetWhileBypassedGivesTheDryPathAtOnce)
{
    BypassSession session (44100.0, 0);
    session.run (512, false);
    // Setting the request alone would start a fade with the next block; the reset that follows has
    // to jump to the end state instead.
    session.effect.bypassNode().bypassRequested = true;
    session.effect.reset();
    EXPECT_TRUE (session.effect.bypassNode().isFullyBypassed());

    const auto start = session.clock;
    session.effect.seen.clear();
    const auto out = session.run (512, true);
    for (int j = 0; j < 512; ++j)
        ASSERT_EQ (out[(size_t) j], input (0, start + j)) << j;
    EXPECT_TRUE (session.effect.seen.empty()) << "the effect does not run";
}
