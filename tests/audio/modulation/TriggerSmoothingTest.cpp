/*
 * Checks the two parts that hide the jump of a retriggered curve, first alone and then inside the
 * processor. The delay holds the curve back by a look-ahead of 6 ms, so the new start is known
 * before it comes out. The smoother is primed with the value and slope of that start and blends
 * the port from the old curve onto the new one over the same time. Both work in place on a port
 * and carry state from piece to piece, so the order and length of the process calls matter.
 */
#include "audio/processor/AudioProcessor.h"
#include "audio/modulation/TriggerLookAheadDelay.h"
#include "audio/modulation/TriggerSmootherModulationCubic.h"
#include "support/AudioServices.h"
#include "support/TestPlayHead.h"

#include "support/DocumentEdits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

TEST (TriggerLookAheadDelay, holdsSixMillisecondsAtEveryRate)
{
    struct Case
    {
        double rate;
        int delay, ring;
    };
    // 6 ms at 44100 Hz are 264.6 samples, held as 265. The ring is the next power of two above the
    // delay: 288 still fits into 512, while 576 needs 1024.
    const Case cases[] = { { 44100.0, 265, 512 }, { 48000.0, 288, 512 }, { 96000.0, 576, 1024 }, { 192000.0, 1152, 2048 } };

    for (const auto& c : cases)
    {
        TriggerLookAheadDelay lookAhead;
        lookAhead.prepare (c.rate);
        EXPECT_EQ (TriggerLookAheadDelay::lookAheadSamples (c.rate), c.delay) << c.rate;
        EXPECT_EQ (lookAhead.getRingSize(), c.ring) << c.rate;
    }
}

TEST (TriggerLookAheadDelay, aConstantPortStaysConstantOnlyWhileWhatComesOutIsEqual)
{
    TriggerLookAheadDelay lookAhead;
    lookAhead.prepare (44100.0);
    MonoPort port;

    // The history is silence: a constant 0.5 comes out as constant silence.
    port.setConstant (0.5f);
    // Samples 0 to 199 each read 265 back, which lies before the first sample written.
    lookAhead.process (port, 265, 200);
    EXPECT_FALSE (port.perSample);
    EXPECT_EQ (port.channel (0)[0], 0.0f);

    // Now the 0.5 arrives within the piece: per-sample, silence then 0.5.
    port.setConstant (0.5f);
    // This piece covers samples 200 to 399 and reads -65 to 134: 65 samples of silence, then the
    // 0.5 of the first piece.
    lookAhead.process (port, 265, 200);
    ASSERT_TRUE (port.perSample);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ (port.channel (0)[i], i < 65 ? 0.0f : 0.5f) << i;

    // A delay of 0 passes a constant port unchanged and keeps its history.
    port.setConstant (0.5f);
    // The 300 samples must enter the ring although nothing is delayed, as the next call reads the
    // last 265 of them and finds 0.5 throughout.
    lookAhead.process (port, 0, 300);
    EXPECT_FALSE (port.perSample);
    port.setConstant (0.5f);
    lookAhead.process (port, 265, 265);
    EXPECT_FALSE (port.perSample);
    EXPECT_EQ (port.channel (0)[0], 0.5f);
}

TEST (TriggerLookAheadDelay, perSampleAndNotANumberPortsComeOutPerSample)
{
    TriggerLookAheadDelay lookAhead;
    lookAhead.prepare (44100.0);
    MonoPort port;

    std::vector<float> out;
    for (int piece = 0; piece < 3; ++piece)
    {
        port.perSample = true;
        // Each sample holds its running number, so a wrong read shows how far off it is. The 900
        // samples go through a ring of 512 and make it wrap.
        for (int i = 0; i < 300; ++i)
            port.channel (0)[i] = (float) (piece * 300 + i);
        lookAhead.process (port, 265, 300);
        out.insert (out.end(), port.channel (0), port.channel (0) + 300);
    }
    for (int i = 0; i < 900; ++i)
        ASSERT_EQ (out[(size_t) i], i < 265 ? 0.0f : (float) (i - 265)) << i;

    lookAhead.clear();
    port.perSample = true;
    for (int i = 0; i < 300; ++i)
        port.channel (0)[i] = std::numeric_limits<float>::quiet_NaN();
    lookAhead.process (port, 265, 300);
    port.setConstant (0.0f);
    // These 100 samples read numbers 35 to 134 after the clear, all of them NaN. NaN is not equal
    // to itself, so equal-looking history must not make the port constant.
    lookAhead.process (port, 265, 100);
    EXPECT_TRUE (port.perSample) << "a NaN never counts as equal";
}

namespace
{
struct SmootherFixture : ::testing::Test
{
    // The same 6 ms as the look-ahead, so the blend ends as the delayed restart arrives.
    SmootherFixture() { smoother.setBlendTime (0.006f); }

    // Runs `total` samples of a curve in pieces of `piece` samples, the
    // port holding curve (i) for the sample i, and returns the output.
    std::vector<float> run (int total, const std::function<float (int)>& curve, int piece = 128)
    {
        std::vector<float> out;
        for (int done = 0; done < total; done += piece)
        {
            const int n = std::min (piece, total - done);
            port.perSample = true;
            // The clock runs on across pieces and calls, so a curve sees one unbroken sample index
            // wherever the pieces are cut.
            for (int i = 0; i < n; ++i)
                port.channel (0)[i] = curve (clock + i);
            smoother.process (n);
            out.insert (out.end(), port.channel (0), port.channel (0) + n);
            clock += n;
        }
        return out;
    }

    AudioServices registry { 44100.0 };
    MonoPort port;
    // Works on the port above in place: run writes the curve into it and, after process, reads the
    // result from it.
    TriggerSmootherModulationCubic smoother { registry.provider, port };
    int clock = 0;
};

// Gives 0 for fewer than two values, as there is no neighbour to compare.
float largestStep (const std::vector<float>& v)
{
    float largest = 0.0f;
    for (size_t i = 1; i < v.size(); ++i)
        largest = std::max (largest, std::abs (v[i] - v[i - 1]));
    return largest;
}
} // namespace

// At a retrigger the port still carries the old curve for the look-ahead;
// the output must leave it without a jump and arrive on the new curve just
// when the port does.
TEST_F (SmootherFixture, aRetriggerBridgesFromTheOldCurveOntoTheNewOne)
{
    struct Case
    {
        const char* name;
        std::function<float (int)> oldCurve, newCurve;
        // Change per sample at the start of newCurve. It is handed to prime so that the blend can
        // arrive in the new curve's direction as well as at its value.
        float newSlope;
    };
    const Case cases[] = {
        { "rising into a lower rising start", [] (int i) { return 0.001f * (float) i - 0.2f; },
          [] (int i) { return -1.0f + 0.002f * (float) i; }, 0.002f },
        { "rising into a lower falling start", [] (int i) { return 0.001f * (float) i - 0.2f; },
          [] (int i) { return -0.3f - 0.001f * (float) i; }, -0.001f },
        { "falling into a higher start", [] (int i) { return 0.5f - 0.001f * (float) i; },
          [] (int i) { return 1.0f - 0.003f * (float) i; }, -0.003f },
        { "a flat wave, primed with its value and slope 0", [] (int) { return 1.0f; },
          [] (int) { return -0.5f; }, 0.0f },
        { "a new start at the current value", [] (int i) { return 0.4f * (float) i / 400.0f; },
          [] (int i) { return 0.4f + 0.0005f * (float) i; }, 0.0005f },
    };

    constexpr int lookAhead = 265;
    for (const auto& c : cases)
    {
        clock = 0;
        // Clock and smoother go back together; otherwise a case would start from the last value of
        // the one before.
        smoother.reset();
        const auto before = run (400, c.oldCurve);
        ASSERT_EQ (before.back(), c.oldCurve (399)) << "no blend, no change";

        // The step the port itself makes when the look-ahead ends. In the first case it is -1 -
        // (0.001 * 665 - 0.2) = -1.465.
        const float jump = c.newCurve (0) - c.oldCurve (400 + lookAhead);
        smoother.prime (c.newCurve (0), c.newSlope);
        const int trigger = clock;
        const auto after = run (1000, [&] (int i)
        {
            const int t = i - trigger;
            // What the delay would deliver: 265 more samples of the old curve, then the new one
            // from its beginning.
            return t < lookAhead ? c.oldCurve (i) : c.newCurve (t - lookAhead);
        });

        EXPECT_EQ (after[0], c.oldCurve (400)) << c.name << ": the blend starts on the old curve";
        // The blend lasts ceil(265.1) = 266 samples; the port passes after it.
        for (int i = 266; i < 1000; ++i)
            ASSERT_EQ (after[(size_t) i], c.newCurve (i - lookAhead)) << c.name << " at " << i;
        // Sample 265 carries the new curve's first value on the port but is also the last of the
        // 266 blended ones, so the output is close to it and not yet equal.
        EXPECT_NE (after[265], c.newCurve (0)) << c.name << ": still blending at the last blended sample";
        EXPECT_NEAR (after[265], c.newCurve (0), 0.01f) << c.name;

        // Much smaller steps than the jump that the smoothing hides.
        auto whole = before;
        // Joined, so that the step from the last sample before the trigger to the first one after
        // it is measured too.
        whole.insert (whole.end(), after.begin(), after.end());
        const float slopes = std::max (0.003f, std::abs (c.newSlope));
        // In the first case the limit is 2 * 1.465 / 265 + 3 * 0.003, about 0.020, against a bare
        // jump of 1.465. The factor 2 allows for a blend that is steeper in its middle than on
        // average, the second term for the slopes of the curves.
        EXPECT_LT (largestStep (whole), 2.0f * std::abs (jump) / 265.0f + 3.0f * slopes) << c.name;
        for (float v : whole)
            ASSERT_TRUE (std::isfinite (v)) << c.name;
    }
}

TEST_F (SmootherFixture, aFlatRetriggerGlidesMonotonicallyOntoTheConstant)
{
    run (256, [] (int) { return 1.0f; });
    // The old curve is flat as well, so the blend has slope 0 at both ends and has to fall from 1
    // to -0.5 without turning.
    smoother.prime (-0.5f, 0.0f);
    const int trigger = clock;
    const auto out = run (600, [&] (int i) { return i - trigger < 265 ? 1.0f : -0.5f; });

    for (size_t i = 1; i < out.size(); ++i)
        ASSERT_LE (out[i], out[i - 1]) << i;
    EXPECT_EQ (out.front(), 1.0f);
    EXPECT_EQ (out.back(), -0.5f);
    EXPECT_GE (*std::min_element (out.begin(), out.end()), -0.5f) << "no overshoot";
}

TEST_F (SmootherFixture, aConstantPortWithoutABlendStaysConstant)
{
    run (100, [] (int) { return 0.3f; });
    smoother.reset();
    port.setConstant (0.8f);
    smoother.process (64);
    EXPECT_FALSE (port.perSample);
    EXPECT_EQ (port.channel (0)[0], 0.8f);
    EXPECT_EQ (smoother.getLastValue(), 0.8f) << "after a reset the last value comes from the port";
    EXPECT_FALSE (smoother.isBlending());

    smoother.prime (0.0f, 0.0f);
    port.setConstant (0.8f);
    // 64 samples are far fewer than the blend's 266, so it is still running afterwards.
    smoother.process (64);
    EXPECT_TRUE (port.perSample) << "a blend expands the port";
    EXPECT_TRUE (smoother.isBlending());

    smoother.reset();
    port.setConstant (0.8f);
    smoother.process (64);
    EXPECT_FALSE (smoother.isBlending()) << "a reset drops the blend";
    EXPECT_FALSE (port.perSample);
}

namespace
{
// The product processor retriggered by MIDI at 48000 Hz, fed a constant 1,
// so that its output is the gain curve (delayed by the latency).
struct RetriggeredProcessor
{
    RetriggeredProcessor (const std::vector<WavePoint>& wave, bool smoothing)
    {
        auto& document = *processor.getAudioDocument();
        // EXPECT and not ASSERT, as the ASSERT macros of GoogleTest cannot be used in a
        // constructor.
        EXPECT_TRUE (DocumentEdits::setWavePoints (document, 0, wave));
        DocumentEdits::set (document.speedType, static_cast<OscControllerBeatRetriggeredSpeedType> (1));
        DocumentEdits::set (document.triggerSmoothing, smoothing);
        head.play (120.0, 0.0);
        processor.setPlayHead (&head);
        // Comes after the edits and the play head, so the processor is prepared with the wave, the
        // speed type and the smoothing already in place.
        processor.prepareToPlay (48000.0, 512);
    }

    std::vector<float> run (int blocks, std::initializer_list<int> noteOns = {})
    {
        std::vector<float> out;
        for (int block = 0; block < blocks; ++block)
        {
            juce::AudioBuffer<float> buffer (2, 512);
            for (int ch = 0; ch < 2; ++ch)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 1.0f, 512);
            juce::MidiBuffer midi;
            // The notes go into the first block; the blocks after it show how the curve runs on.
            if (block == 0)
                for (int p : noteOns)
                    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), p);
            processor.processBlock (buffer, midi);
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + 512);
        }
        return out;
    }

    // Declared before the processor, which is given a pointer to it, and so destroyed after it.
    TestPlayHead head;
    AudioProcessor processor;
};
} // namespace

TEST (TriggerSmoothing, theProcessorHidesTheJumpOfARetrigger)
{
    // Starts hard at the bottom: a restart late in the 2 Hz loop jumps the gain.
    const std::vector<WavePoint> dip { { 0, -1.0f, 3 }, { 2048, 0.5f, 1 }, { 6000, 1.0f, 2 } };

    RetriggeredProcessor plain (dip, false), smoothed (dip, true);
    // 40 blocks are 20480 samples and a 2 Hz loop is 24000 long, so the note at 300 falls at
    // 20780, about 87 percent of the way through. Both processors run equally long so that their
    // loops stay in step.
    for (auto* p : { &plain, &smoothed })
        p->run (40);

    const auto jumping = plain.run (4, { 300 });
    const auto bridged = smoothed.run (4, { 300 });
    EXPECT_GT (largestStep (jumping), 0.5f);
    // A gain change of at most 1 over 288 samples is about 0.0035 a sample on average; the limit
    // leaves room for a steeper middle.
    EXPECT_LT (largestStep (bridged), 0.02f);

    // 288 samples later the smoothed output is the unsmoothed restart.
    for (int i = 300 + 288 + 1; i < 2048; ++i)
        ASSERT_NEAR (bridged[(size_t) i], jumping[(size_t) (i - 288)], 1e-6f) << i;
}

TEST (TriggerSmoothing, aFlatWaveRetriggersWithoutAnyBlend)
{
    // A flat wave has no table: the smoother aims at its constant, slope 0.
    RetriggeredProcessor flat ({ { 0, -0.5f, 1 } }, true);
    // 2048 samples are enough to push the initial silence out of the 288-sample delay, so the next
    // run starts on the settled gain.
    flat.run (4);
    // A wave of -0.5 at full mix gives (-0.25 - 0.5) * 1 + 1 = 0.25. The notes at 100 and 101
    // retrigger one sample apart, and even that must not move the output.
    for (float v : flat.run (4, { 0, 100, 101, 700 }))
        ASSERT_EQ (v, 0.25f);
}
