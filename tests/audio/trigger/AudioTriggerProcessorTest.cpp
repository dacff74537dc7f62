/*
 * Tests the audio trigger from the flux of its envelope up to the events, MIDI notes and loop
 * restarts it causes. Most tests render a KickTrain, run it through a TriggerRig in blocks and
 * compare the recorded onsets with the kicks' start samples; an onset is due minLength - 1 samples
 * after the steepest rise. Settings are changed between runs and take effect with the next block.
 * The envelope tests at the end bypass the rig: they drive the envelope through its ports and
 * compare it with reference structs that compute the same formulas one sample at a time.
 */
#include "audio/midi/AbstractMidiPortsProcessor.h"
#include "audio/math/AudioMath.h"
#include "audio/trigger/AudioTriggerFluxEnvelope.h"
#include "audio/oscillator/OscControllerBeatRetriggered.h"
#include "framework/services/SharedObjects.h"
#include "audio/trigger/AudioTriggerOnsetDetector.h"
#include "support/AudioServices.h"
#include "support/DocumentEdits.h"
#include "support/KickTrain.h"
#include "support/RunConcurrently.h"
#include "support/TriggerRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>

namespace
{
// Indexed by the algorithm setting, 0 to 2; used in failure messages.
const char* algorithmNames[] = { "two bands", "three bands", "eight bands" };

// Pairs by index and stops at the shorter list, so the result means something only if there is one
// onset per kick. Callers remove extra onsets and compare the sizes first.
std::vector<juce::int64> deltas (const std::vector<juce::int64>& onsets, const std::vector<int>& kicks)
{
    std::vector<juce::int64> result;
    for (size_t k = 0; k < std::min (onsets.size(), kicks.size()); ++k)
        result.push_back (onsets[k] - kicks[k]);
    return result;
}

// The trigger on the main input, on, with this algorithm.
void detectOnInput (TriggerRig& rig, int algorithm)
{
    rig.settings().setActive (true);
    // Needed because the settings start with the side-chain as source, and a rig without that bus
    // would then listen to silence.
    rig.settings().setUseSidechain (false);
    rig.settings().setAlgorithm (algorithm);
}

// Reading takes the elements out of the stream, so each call sees new ones. count adds up over the
// calls and lets the caller prove that there was something to check.
void expectAllFinite (AbstractAudioTriggerProcessor::GraphStream& stream, int& count)
{
    AudioTriggerGraphData::Element elements[1024];
    const int n = stream.read (elements, 1024);
    count += n;
    for (int i = 0; i < n; ++i)
    {
        ASSERT_TRUE (std::isfinite (elements[i].level));
        ASSERT_TRUE (std::isfinite (elements[i].detection));
    }
}
} // namespace

TEST (AudioTriggerProcessor, lengthsWindowsAndRingFollowTheSampleRate)
{
    struct Case
    {
        double rate;
        int minLength, holdLength, ringSize, slowWindow, fastWindow, levelRing;
    };
    // The times behind the rows: minLength is 10 ms, holdLength 5 ms rounded up (220.5 becomes
    // 221), the fast window 1 ms rounded down (44.1 becomes 44) and the slow window seven fast
    // ones. The level ring is a power of two larger than minLength, which takes 2048 at 96 kHz.
    const Case cases[] = {
        { 44100.0, 441, 221, 441, 308, 44, 1024 },
        { 48000.0, 480, 240, 480, 336, 48, 1024 },
        { 96000.0, 960, 480, 960, 672, 96, 2048 },
    };

    for (const auto& c : cases)
    {
        TriggerRig rig (c.rate);
        const auto& detector = rig.trigger().getOnsetDetector();
        EXPECT_EQ (detector.getMinLength(), c.minLength) << c.rate;
        EXPECT_EQ (detector.getHoldLength(), c.holdLength) << c.rate;
        EXPECT_EQ (detector.getRingSize(), c.ringSize) << c.rate;
        EXPECT_EQ (rig.trigger().getLatency(), c.minLength) << c.rate;
        EXPECT_EQ (rig.trigger().getLookAhead(), 0);
        EXPECT_EQ (rig.trigger().getSlowWindow(), c.slowWindow) << c.rate;
        EXPECT_EQ (rig.trigger().getFastWindow(), c.fastWindow) << c.rate;
        EXPECT_EQ (rig.trigger().getLevelRingSize(), c.levelRing) << c.rate;

        // The processor's latency is the trigger's while it is on, from the next block.
        EXPECT_EQ (rig.latency(), 0);
        // The setting alone changes nothing yet; the silent block that follows picks it up. The
        // value JUCE reports to the host is checked one block later still.
        rig.settings().setActive (true);
        juce::AudioBuffer<float> silence (2, 64);
        silence.clear();
        rig.run (silence, 64);
        EXPECT_EQ (rig.latency(), c.minLength);
        rig.run (silence, 64);
        EXPECT_EQ (rig.getLatencySamples(), c.minLength);
    }
}

TEST (AudioTriggerProcessor, bandEdgesSensitivityAndCutoffs)
{
    // The edges divide ten octaves evenly in pitch: 21096.16 / 20.60 = 1024 = 2^10. With three
    // bands each edge is 2^(10/3) = 10.08 times the one below, with eight bands 2^(10/8) = 2.38
    // times.
    const float three[] = { 20.60f, 207.65f, 2093.00f, 21096.16f };
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR (AudioTriggerFluxEnvelope::bandEdge (k, 3), three[k], 0.01f) << k;
    // The top edge lies above 20 kHz, so the upper limit of the highest band is the cap and not
    // the edge.
    EXPECT_EQ (std::min (20000.0f, AudioTriggerFluxEnvelope::bandEdge (3, 3)), 20000.0f);

    const float eight[] = { 20.60f, 49.00f, 116.54f, 277.18f, 659.26f, 1567.98f, 3729.31f, 8869.84f };
    for (int k = 0; k < 8; ++k)
        EXPECT_NEAR (AudioTriggerFluxEnvelope::bandEdge (k, 8), eight[k], 0.01f) << k;

    // A high detail means a low limit: at 1 a peak of 0.001 is enough, at 0 it takes 1.0.
    EXPECT_FLOAT_EQ (AudioTriggerOnsetDetector::sensitivity (1.0f), 0.001f);
    EXPECT_FLOAT_EQ (AudioTriggerOnsetDetector::sensitivity (0.0f), 1.0f);

    // The cutoff settings from 0 to 1 cover the same ten octaves as the band edges.
    EXPECT_NEAR (AudioTriggerProcessor::cutoffFrequency (0.0f), 20.6017f, 1e-3f);
    EXPECT_NEAR (AudioTriggerProcessor::cutoffFrequency (1.0f), 21096.16f, 0.05f);

    // The approximations against the functions they stand for.
    for (float w : { 0.01f, 0.5f, 1.0f, 1.4f })
        EXPECT_NEAR (AudioTriggerFluxEnvelope::tanApprox (w), std::tan (w), 1e-4f * std::tan (w)) << w;
    // The tolerance is relative, so small results are held to the same four digits as large ones.
    for (float x : { -20.0f, -3.3f, -0.5f, 0.0f, 0.25f, 7.0f })
        EXPECT_NEAR (AudioTriggerFluxEnvelope::exp2Approx (x), std::exp2 (x), 1e-4f * std::exp2 (x)) << x;
    // The flux formula divides by a follower that may be close to zero, so the exponent can become
    // hugely negative. The result must then be a plain 0 and not what is left of an overflowing
    // exponent.
    EXPECT_EQ (AudioTriggerFluxEnvelope::exp2Approx (-1000.0f), 0.0f);
}

TEST (AudioTriggerProcessor, kickTrainsGiveOneOnsetPerKickAlignedWithTheirAttack)
{
    constexpr double rate = 44100.0;
    for (int algorithm = 0; algorithm < 3; ++algorithm)
    {
        for (const float pad : { 0.0f, 0.05f })
        {
            KickTrain kicks;
            kicks.rate = rate;
            // Kicks at 4410, 26460 and so on up to 114660, inside the 176400 samples rendered. The
            // first 100 ms stay free so that the pad's own onset is over before the first kick.
            kicks.starts = KickTrain::every (4410, 22050, 6);
            kicks.padLevel = pad;
            const auto signal = kicks.render ((int) rate * 4);

            TriggerRig rig (rate);
            detectOnInput (rig, algorithm);
            rig.run (signal, 512);

            const int minLength = rig.trigger().getLatency();
            auto onsets = rig.onsetSamples();
            const auto what = std::string (algorithmNames[algorithm]) + (pad > 0.0f ? ", under a pad" : ", on silence");

            if (pad > 0.0f)
            {
                // The pad starts at sample 0 at full level: its steepest rise is sample 0.
                ASSERT_FALSE (onsets.empty()) << what;
                EXPECT_EQ (onsets.front(), minLength - 1) << what;
                // The pad's onset has no kick. Left in, it would shift every pair that deltas()
                // forms by one.
                onsets.erase (onsets.begin());
            }

            ASSERT_EQ (onsets.size(), kicks.starts.size()) << what;
            const auto lags = deltas (onsets, kicks.starts);
            for (size_t k = 0; k < lags.size(); ++k)
            {
                // An onset comes minLength - 1 samples after its steepest
                // relative rise, which lies in the kick's first milliseconds.
                EXPECT_GE (lags[k], minLength - 1) << what << ", kick " << k;
                // On silence the first sound is already the steepest relative rise, so 22 samples
                // (0.5 ms) are enough. Over a pad the kick must first grow past the pad's level,
                // hence 220 samples (5 ms).
                EXPECT_LE (lags[k], minLength - 1 + (pad > 0.0f ? 220 : 22)) << what << ", kick " << k;
                // Identical kicks on silence come out at identical lags.
                if (pad == 0.0f)
                {
                    EXPECT_EQ (lags[k], lags[0]) << what << ", kick " << k;
                }
            }
        }
    }
}

TEST (AudioTriggerProcessor, onsetsAndMidiNotesDoNotDependOnTheHostBlockSize)
{
    constexpr double rate = 48000.0;
    KickTrain kicks;
    kicks.rate = rate;
    // Uneven distances, so the kicks fall at different places within a block: 1000 is sample 488
    // of its block of 512, 13500 is sample 188.
    kicks.starts = { 1000, 13500, 24011, 36300, 48511, 60000 };
    kicks.padLevel = 0.03f;
    const auto signal = kicks.render (80000);

    for (int algorithm = 0; algorithm < 3; ++algorithm)
    {
        std::vector<TriggerRig::Onset> reference;
        std::vector<std::tuple<juce::int64, int, int, bool>> referenceMidi;

        // 512 has to come first, since it makes the reference for the others. 64 cuts finer than a
        // full sub-block, and 1300 is no multiple of 512 and leaves a rest of 276.
        for (const int blockSize : { 512, 64, 1300 })
        {
            TriggerRig rig (rate);
            detectOnInput (rig, algorithm);
            rig.settings().setMidiOutNote (61);
            rig.run (signal, blockSize);

            std::vector<std::tuple<juce::int64, int, int, bool>> midi;
            for (const auto& m : rig.midiOut)
                midi.emplace_back (m.sample, m.message.getNoteNumber(), m.message.getVelocity(), m.message.isNoteOn());

            if (blockSize == 512)
            {
                reference = rig.onsets;
                referenceMidi = midi;
                // At least, not exactly: the pad may add an onset of its own at the start.
                EXPECT_GE (reference.size(), kicks.starts.size()) << algorithmNames[algorithm];
                continue;
            }

            ASSERT_EQ (rig.onsets.size(), reference.size()) << algorithmNames[algorithm] << ", blocks of " << blockSize;
            for (size_t k = 0; k < reference.size(); ++k)
            {
                EXPECT_EQ (rig.onsets[k].sample, reference[k].sample) << algorithmNames[algorithm] << ", blocks of " << blockSize;
                // Velocities are compared exactly too, so the level at the onset may not depend on
                // the block size either.
                EXPECT_EQ (rig.onsets[k].velocity, reference[k].velocity) << algorithmNames[algorithm] << ", blocks of " << blockSize;
            }
            EXPECT_EQ (midi, referenceMidi) << algorithmNames[algorithm] << ", blocks of " << blockSize;
        }
    }
}

TEST (AudioTriggerProcessor, onsetLevelSetsEventVelocityAndA100msMidiNote)
{
    constexpr double rate = 44100.0;
    KickTrain kicks;
    kicks.starts = { 3000 };
    kicks.amplitude = 0.9f;
    const auto signal = kicks.render (12000);

    // Finds the onset and its level d from the trigger's onset signal.
    TriggerRig probe (rate);
    detectOnInput (probe, 0);
    juce::int64 onsetSample = -1;
    float level = 0.0f;
    {
        // This loop replaces rig.run() because the onset signal holds just the latest call and
        // must be read after each block. Blocks of at most 512 make sure that one read covers the
        // whole block.
        juce::AudioBuffer<float> block (2, 512);
        juce::MidiBuffer midi;
        for (int start = 0; start < signal.getNumSamples(); start += 512)
        {
            const int n = std::min (512, signal.getNumSamples() - start);
            // The last block has 224 samples (12000 - 23 * 512). The final argument lets the
            // buffer shrink without a new allocation.
            block.setSize (2, n, false, false, true);
            for (int c = 0; c < 2; ++c)
                block.copyFrom (c, 0, signal, c, start, n);
            probe.processBlock (block, midi);
            // The rig dates its onsets by this counter, and as processBlock() is called directly
            // here, the test has to advance it. Without it every onset would be dated from sample
            // 0.
            probe.samplesDone += n;
            const float* onset = probe.trigger().getOnsetSignal().channel (0);
            for (int i = 0; i < n; ++i)
            {
                // The signal is 0 except at an onset, where it carries the level.
                if (onset[i] > 0.0f)
                {
                    onsetSample = start + i;
                    level = onset[i];
                }
            }
        }
    }
    ASSERT_GT (onsetSample, 0);
    ASSERT_EQ (probe.onsets.size(), 1u);
    EXPECT_EQ (probe.onsets[0].sample, onsetSample);
    EXPECT_EQ (probe.onsets[0].note, 60);
    // The root lifts quiet hits and the cast rounds down: a level of 0.25 gives 0.5 * 127 = 63.5,
    // so velocity 63.
    EXPECT_EQ (probe.onsets[0].velocity, (int) (std::sqrt (level) * 127.0f));
    EXPECT_TRUE (probe.midiOut.empty()) << "midiOutNote 0 sends no MIDI";

    struct Case
    {
        float threshold;
        // One above the MIDI note number, which leaves 0 free for "off": 61 plays note 60, and the
        // ends of the range, 1 and 128, play notes 0 and 127.
        int midiOutNote;
        size_t onsets;
    };
    // A level exactly at the threshold does not exceed it.
    const Case cases[] = { { level, 61, 0 }, { std::nextafter (level, 0.0f), 61, 1 }, { 0.01f, 1, 1 }, { 0.01f, 128, 1 } };

    for (const auto& c : cases)
    {
        TriggerRig rig (rate);
        detectOnInput (rig, 0);
        rig.settings().setThreshold (c.threshold);
        rig.settings().setMidiOutNote (c.midiOutNote);
        rig.run (signal, 512);

        ASSERT_EQ (rig.onsets.size(), c.onsets) << c.threshold;
        if (c.onsets == 0)
        {
            EXPECT_TRUE (rig.midiOut.empty());
            continue;
        }

        ASSERT_EQ (rig.midiOut.size(), 2u);
        const auto& on = rig.midiOut[0];
        const auto& off = rig.midiOut[1];
        EXPECT_TRUE (on.message.isNoteOn());
        EXPECT_EQ (on.message.getChannel(), 1);
        EXPECT_EQ (on.message.getNoteNumber(), c.midiOutNote - 1);
        // A level above 1 gives an event velocity above 127, which a MIDI message cannot carry.
        EXPECT_EQ (on.message.getVelocity(), std::min (127, rig.onsets[0].velocity));
        // The note goes out one sample after the onset, and its end is counted from there: 4410
        // samples are 100 ms at 44.1 kHz.
        EXPECT_EQ (on.sample, onsetSample + 1);
        EXPECT_TRUE (off.message.isNoteOff());
        EXPECT_EQ (off.message.getChannel(), 1);
        EXPECT_EQ (off.message.getNoteNumber(), c.midiOutNote - 1);
        EXPECT_EQ (off.sample, onsetSample + 1 + 4410);
    }
}

TEST (AudioTriggerProcessor, sideChainKicksTriggerAndTheMainInputAloneDoesNot)
{
    constexpr double rate = 48000.0;
    KickTrain mainKicks, sideKicks;
    mainKicks.rate = sideKicks.rate = rate;
    mainKicks.starts = { 2000, 30000, 60000 };
    mainKicks.amplitude = 1.0f;
    // Main and side-chain kicks lie at least 12000 samples (250 ms) apart, so an onset caused by
    // the wrong input cannot fall into the window of 48 samples below.
    sideKicks.starts = { 14000, 44000 };
    sideKicks.amplitude = 0.5f;

    juce::AudioBuffer<float> signal (4, 80000);
    signal.clear();
    mainKicks.addTo (signal, 0);
    // The number is the first channel to write: the side-chain takes channels 2 and 3 of the four.
    sideKicks.addTo (signal, 2);

    TriggerRig rig (rate, true);
    rig.settings().setActive (true);
    rig.settings().setUseSidechain (true);
    rig.settings().setAlgorithm (1);
    rig.run (signal, 480);

    const int minLength = rig.trigger().getLatency();
    ASSERT_EQ (rig.onsets.size(), sideKicks.starts.size());
    for (size_t k = 0; k < sideKicks.starts.size(); ++k)
    {
        EXPECT_GE (rig.onsets[k].sample, sideKicks.starts[k] + minLength - 1);
        EXPECT_LE (rig.onsets[k].sample, sideKicks.starts[k] + minLength - 1 + 48);
    }

    // A silent side-chain keeps the trigger idle under a loud main input.
    juce::AudioBuffer<float> mainOnly (4, 80000);
    mainOnly.clear();
    mainKicks.addTo (mainOnly, 0);
    TriggerRig quiet (rate, true);
    quiet.settings().setActive (true);
    quiet.settings().setUseSidechain (true);
    quiet.run (mainOnly, 480);
    EXPECT_TRUE (quiet.onsets.empty());
    // Idle is the stronger statement: the detector was not even woken, while no onsets could also
    // mean that it ran and found nothing.
    EXPECT_TRUE (quiet.trigger().isIdle());

    // A side-chain bus that is off reads as silence.
    TriggerRig noBus (rate, false);
    noBus.settings().setActive (true);
    noBus.settings().setUseSidechain (true);
    noBus.run (mainOnly, 480);
    EXPECT_TRUE (noBus.onsets.empty());
}

TEST (AudioTriggerProcessor, longSilenceIdlesTheDetectorAndTheNextSoundStartsItAfresh)
{
    constexpr double rate = 44100.0;
    KickTrain kicks;
    // Each burst lasts 8 decay times; the gap after the second is 2.1 s of silence.
    const int gap = (int) (kicks.decaySeconds * 8.0 * rate) + (int) (2.1 * rate) + 1024;
    // The third kick starts 2.1 s plus 1024 samples after the second burst has died away. The
    // first run below stops 1024 samples before that kick and so still ends after more than the 2
    // s that lead to idle.
    kicks.starts = { 1000, 1000 + 22050, 1000 + 22050 + gap };
    const auto signal = kicks.render (kicks.starts.back() + 22050);

    KickTrain single;
    single.starts = { 1000 };
    const auto fresh = single.render (22050);

    for (int algorithm = 0; algorithm < 3; ++algorithm)
    {
        TriggerRig reference (rate);
        detectOnInput (reference, algorithm);
        reference.run (fresh, 512);
        ASSERT_EQ (reference.onsets.size(), 1u) << algorithmNames[algorithm];
        // The lag of a detector that has heard nothing before; the kick after the long silence
        // must match it exactly.
        const auto freshLag = reference.onsets[0].sample - 1000;

        TriggerRig rig (rate);
        detectOnInput (rig, algorithm);
        EXPECT_TRUE (rig.trigger().isIdle());
        // The run is split here so that the idle state can be seen during the silence, before the
        // next kick ends it.
        rig.run (signal, 512, 0, kicks.starts[2] - 1024);
        EXPECT_TRUE (rig.trigger().isIdle()) << "more than 2 s without sound";
        rig.run (signal, 512, kicks.starts[2] - 1024);
        EXPECT_FALSE (rig.trigger().isIdle());

        ASSERT_EQ (rig.onsets.size(), 3u) << algorithmNames[algorithm];
        // Any filter, follower or peak state left over from the first two kicks could move this
        // onset.
        EXPECT_EQ (rig.onsets[2].sample - kicks.starts[2], freshLag) << algorithmNames[algorithm];
    }
}

TEST (AudioTriggerProcessor, bandMethodsStayFiniteAt32kHz)
{
    // At this rate half the sample rate is 16 kHz, below the 20 kHz limit of the top band. The
    // cutoff has to be held under that half, or the filter's tangent passes its pole.
    constexpr double rate = 32000.0;
    KickTrain kicks;
    kicks.rate = rate;
    kicks.starts = KickTrain::every (2000, 16000, 4);
    auto signal = kicks.render (70000);
    // A fixed seed keeps the noise, and with it the onset count, the same in each run.
    juce::Random random (7);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            signal.addSample (c, i, 0.01f * (random.nextFloat() - 0.5f));

    for (int algorithm = 0; algorithm < 3; ++algorithm)
    {
        TriggerRig rig (rate);
        detectOnInput (rig, algorithm);
        rig.trigger().setGraphEnabled (true);
        int elements = 0;
        // The stream is emptied every 4096 samples. With a fast window of 1 ms that is about 128
        // elements, well within the 1024 that one read can take.
        for (int start = 0; start < signal.getNumSamples(); start += 4096)
        {
            rig.run (signal, 512, start, std::min (signal.getNumSamples(), start + 4096));
            expectAllFinite (rig.trigger().getFastGraphStream(), elements);
        }
        // Without this the test would pass on a stream that delivers nothing.
        EXPECT_GT (elements, 0);
        EXPECT_EQ (rig.onsets.size(), kicks.starts.size()) << algorithmNames[algorithm];
    }
}

TEST (AudioTriggerProcessor, switchingOffEndsSoundingNotesAndDropsWaitingOnes)
{
    constexpr double rate = 44100.0;
    KickTrain kicks;
    kicks.starts = { 1000 };
    const auto signal = kicks.render (8000);

    TriggerRig rig (rate);
    detectOnInput (rig, 0);
    rig.settings().setMidiOutNote (61);
    // The onset comes near sample 1440 and its note would last 4410 samples, so at 2048 the note
    // is still sounding.
    rig.run (signal, 512, 0, 2048);
    ASSERT_EQ (rig.midiOut.size(), 1u);
    ASSERT_TRUE (rig.midiOut[0].message.isNoteOn());

    rig.settings().setActive (false);
    rig.run (signal, 512, 2048, 2560);
    ASSERT_EQ (rig.midiOut.size(), 2u);
    EXPECT_TRUE (rig.midiOut[1].message.isNoteOff());
    EXPECT_EQ (rig.midiOut[1].message.getNoteNumber(), 60);
    // The note ends on the first sample of the block that sees the switch, not at its planned end.
    EXPECT_EQ (rig.midiOut[1].sample, 2048);
    EXPECT_TRUE (rig.trigger().isIdle());

    // Notes still waiting (here behind a large output offset) never sound.
    TriggerRig waiting (rate);
    detectOnInput (waiting, 0);
    waiting.settings().setMidiOutNote (61);
    // Puts the note-on 20000 samples later, to about sample 21441, so it is still in the queue
    // when the trigger is switched off.
    waiting.trigger().setMidiOutputOffset (20000);
    waiting.run (signal, 512, 0, 2048);
    ASSERT_EQ (waiting.trigger().getNoteQueue().getNumPending(), 1);
    waiting.settings().setActive (false);
    // Long enough to pass the sample at which the waiting note was due: 2048 + 30000 = 32048.
    juce::AudioBuffer<float> silence (2, 30000);
    silence.clear();
    waiting.run (silence, 512);
    EXPECT_TRUE (waiting.midiOut.empty());
    EXPECT_EQ (waiting.trigger().getNoteQueue().getNumPending(), 0);

    // Switched on again, the trigger starts from idle and detects anew.
    rig.settings().setActive (true);
    // The rig still holds the onset from before the switch; without clearing, the count below
    // would be 2.
    rig.onsets.clear();
    rig.run (kicks.render (8000), 512);
    EXPECT_EQ (rig.onsets.size(), 1u);
}

TEST (AudioTriggerProcessor, graphShowsLevelAndDetectionOnlyWhileEnabled)
{
    constexpr double rate = 44100.0;
    KickTrain kicks;
    kicks.starts = { 1000 };
    const auto signal = kicks.render (8820);

    TriggerRig rig (rate);
    detectOnInput (rig, 0);
    rig.run (signal, 512, 0, 4410);
    AudioTriggerGraphData::Element elements[1024];
    EXPECT_EQ (rig.trigger().getFastGraphStream().read (elements, 1024), 0);

    rig.trigger().setGraphEnabled (true);
    rig.run (signal, 512, 4410);
    const int fast = rig.trigger().getFastGraphStream().read (elements, 1024);
    // One element per full window of 44 samples: 4410 / 44 = 100, with 10 samples left over. The
    // count holds because the windows start when the graph is enabled, halfway through the signal.
    EXPECT_EQ (fast, 4410 / 44);
    float peakLevel = 0.0f;
    for (int i = 0; i < fast; ++i)
    {
        peakLevel = std::max (peakLevel, elements[i].level);
        // The one onset came near sample 1440, while the graph was still off.
        EXPECT_LE (elements[i].detection, 0.0f) << "no onset in the second half";
    }
    EXPECT_GT (peakLevel, 0.0f);
    EXPECT_EQ (rig.trigger().getSlowGraphStream().getNumReady(), 4410 / 308);

    // The level lags by the detector's latency, in line with the onset signal:
    // a kick from sample 2000 (its first sample is 0) shows from sample 2001 + 441.
    KickTrain late;
    late.starts = { 2000 };
    TriggerRig aligned (rate);
    detectOnInput (aligned, 0);
    aligned.trigger().setGraphEnabled (true);
    aligned.run (late.render (4410), 441);
    const int n = aligned.trigger().getFastGraphStream().read (elements, 1024);
    ASSERT_EQ (n, 100);
    int firstSounding = -1;
    for (int i = 0; i < n && firstSounding < 0; ++i)
        if (elements[i].level > 0.0f)
            firstSounding = i;
    // Sample 2442 divided by 44 is 55.5, so the first element above 0 is number 55, which covers
    // samples 2420 to 2463.
    EXPECT_EQ (firstSounding, (2001 + 441) / 44);
}

// One thread plays the audio thread while the other keeps changing the settings it reads. The test
// looks for crashes, data races under a thread sanitizer, and notes that are left hanging.
TEST (AudioTriggerProcessorThreaded, settingsMayChangeWhileBlocksRun)
{
    constexpr double rate = 44100.0;
    KickTrain kicks;
    kicks.starts = KickTrain::every (500, 5000, 8);
    const auto signal = kicks.render (44100);

    TriggerRig rig (rate);
    rig.settings().setActive (true);
    rig.settings().setMidiOutNote (40);
    std::atomic<bool> done { false };

    runConcurrently (2, [&] (int thread)
    {
        if (thread == 0)
        {
            for (int round = 0; round < 4; ++round)
                rig.run (signal, 256);
            done = true;
            return;
        }
        // Runs until the audio side has finished its four rounds, so the settings change during
        // all of them, however fast either thread is.
        for (int k = 0; ! done; ++k)
        {
            // The settings repeat with different periods (3, 2, 10, 7, 5 and 17 steps), so many
            // combinations come up rather than a few fixed ones.
            rig.settings().setAlgorithm (k % 3);
            rig.settings().setUseSidechain (k % 2 == 0);
            rig.settings().setHpCutoff ((float) (k % 10) / 10.0f);
            rig.settings().setLpCutoff (1.0f - (float) (k % 7) / 10.0f);
            rig.settings().setDetail ((float) (k % 5) / 4.0f);
            // Off at every 17th step, which also cuts notes short while they sound.
            rig.settings().setActive (k % 17 != 0);
            std::this_thread::yield();
        }
    });

    // Every note-on that went out was ended: the last switch-off or the note length did it.
    rig.settings().setActive (false);
    juce::AudioBuffer<float> silence (2, 512);
    silence.clear();
    rig.run (silence, 512);
    // Counts up for a note-on and down for a note-off. The output note stays the same all through,
    // so a sum of 0 means that each start has its end.
    int sounding = 0;
    for (const auto& m : rig.midiOut)
        sounding += m.message.isNoteOn() ? 1 : (m.message.isNoteOff() ? -1 : 0);
    EXPECT_EQ (sounding, 0);
}

TEST (AudioTriggerSettings, startValuesAndLimits)
{
    AudioTriggerSettings s;
    EXPECT_FALSE (s.isActive());
    EXPECT_TRUE (s.usesSidechain());
    EXPECT_FLOAT_EQ (s.getHpCutoff(), 0.2f);
    EXPECT_FLOAT_EQ (s.getLpCutoff(), 1.0f);
    // 2^-3.5 is about 0.088.
    EXPECT_FLOAT_EQ (s.getThreshold(), std::pow (2.0f, -3.5f));
    EXPECT_FLOAT_EQ (s.getDetail(), 0.5f);
    EXPECT_FLOAT_EQ (s.getDelay(), 0.5f);
    EXPECT_EQ (s.getAlgorithm(), 0);
    EXPECT_EQ (s.getMidiOutNote(), 0);

    // NaN compares false with everything and can slip through a plain clamp, so the setter has to
    // leave the old value alone.
    s.setThreshold (std::nanf (""));
    EXPECT_FLOAT_EQ (s.getThreshold(), std::pow (2.0f, -3.5f));
    s.setHpCutoff (2.0f);
    EXPECT_EQ (s.getHpCutoff(), 1.0f);
    s.setAlgorithm (7);
    // Values past the end stop at the last algorithm, 2, and a negative note stops at 0, which
    // means no MIDI output.
    EXPECT_EQ (s.getAlgorithm(), 2);
    s.setMidiOutNote (-3);
    EXPECT_EQ (s.getMidiOutNote(), 0);
}

TEST (AudioTriggerProcessor, midiNotesGoThroughTheMidiPortsWhenTheyExist)
{
    // Stands in for the MIDI ports with an output device: records what the trigger sends.
    struct RecordingMidiPorts : AbstractMidiPortsProcessor
    {
        // With an output in use the trigger hands its notes to sendMidi() instead of writing them
        // into the host's buffer.
        bool isOutputInUse() const override { return true; }
        void mergeDeviceMidi (juce::MidiBuffer&, int) override {}
        void finishBlockMidi (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        void addMidiInStates (ValueAdapter&, ValueAdapter&) override {}
        void addMidiInNoteStates (ValueAdapter&, ValueAdapter&) override {}
        void addMidiOutStates (ValueAdapter&, ValueAdapter&) override {}
        juce::StringArray getInputDeviceNames() const override { return {}; }
        juce::StringArray getOutputDeviceNames() const override { return {}; }
        bool isInputInUse() const override { return false; }
        bool isInputConsistent() const override { return true; }
        bool isOutputConsistent() const override { return true; }
        int getOutputChannel() const override { return 1; }
        // The buffer is left untouched on purpose: if it holds anything at the end, the trigger
        // wrote there itself.
        void sendMidi (juce::MidiBuffer&, const juce::MidiMessage& message, int position) override
        {
            sent.emplace_back (position, message.getNoteNumber(), message.isNoteOn());
        }
        std::vector<std::tuple<int, int, bool>> sent;
    };

    // The services are locals registered by address, so the order of declaration counts: the
    // trigger comes last and is destroyed first, while everything it uses still exists.
    ServiceProvider provider;
    AudioMath math (provider);
    math.setSampleRate (44100.0, 512);
    provider.fillService (ServiceDomain::instance, &math);
    SharedObjects shared;
    provider.fillService (ServiceDomain::instance, &shared);
    AllPorts ports;
    // The base class is named because the trigger asks for the service by that type.
    provider.fillService<AllPortsBase> (ServiceDomain::audio, &ports);
    RecordingMidiPorts midiPorts;
    provider.fillService<AbstractMidiPortsProcessor> (ServiceDomain::audio, &midiPorts);

    AudioTriggerProcessor trigger (provider);
    // Compares addresses: the trigger must work on the shared settings object and not on a copy,
    // or edits would not reach it.
    ASSERT_EQ (&trigger.getSettings(), &shared.getAudioTriggerSettings()) << "the editor reaches them through SharedObjects";
    trigger.getSettings().setActive (true);
    trigger.getSettings().setUseSidechain (false);
    trigger.getSettings().setMidiOutNote (50);

    KickTrain kicks;
    kicks.starts = { 700 };
    const auto signal = kicks.render (8192);
    NoteEventList events;
    juce::MidiBuffer midi;
    int onset = -1;
    for (int start = 0; start < 8192; start += 512)
    {
        for (int c = 0; c < 2; ++c)
            std::copy (signal.getReadPointer (c, start), signal.getReadPointer (c, start) + 512, ports.mainInput.channel (c));
        // Marks the port as holding a value for each sample; as a constant, only its first sample
        // would count.
        ports.mainInput.perSample = true;
        // Cleared for each sub-block so that events[0] belongs to this one; its position counts
        // from the start of the sub-block.
        events.clear();
        trigger.process (midi, 0, 512, events);
        if (! events.empty())
            onset = start + events[0].position;
    }

    ASSERT_GE (onset, 0);
    EXPECT_TRUE (midi.isEmpty()) << "with MIDI ports the notes go through them";
    ASSERT_EQ (midiPorts.sent.size(), 2u);
    // Sub-blocks of 512 with offset 0: positions count in each sub-block.
    EXPECT_EQ (midiPorts.sent[0], std::make_tuple ((onset + 1) % 512, 49, true));
    // With an onset at 1140, for example, the note starts at 1141 % 512 = 117 and ends at 5551 %
    // 512 = 431, each within its own sub-block.
    EXPECT_EQ (midiPorts.sent[1], std::make_tuple ((onset + 1 + 4410) % 512, 49, false));
}

TEST (AudioTriggerProcessor, sideChainKicksRestartTheLoopAtTheirOnsets)
{
    constexpr double rate = 48000.0;
    TriggerRig rig (rate, true);
    auto& document = *rig.getAudioDocument();
    // A hard first point at the bottom: every restart outputs exactly 0.
    ASSERT_TRUE (DocumentEdits::setWavePoints (document, 0, { { 0, -1.0f, 3 }, { 2048, 0.5f, 1 }, { 6000, 1.0f, 2 } }));
    // The dips are looked for as exactly 0, which a smoothed restart would not give.
    DocumentEdits::set (document.triggerSmoothing, false);
    DocumentEdits::set (document.speedType, OscControllerBeatRetriggeredSpeedType::audioLooping);
    // Nothing in this test switches the trigger on, and its settings start inactive: choosing this
    // speed type did it. The side-chain is the source from the start.
    ASSERT_TRUE (rig.settings().isActive());

    KickTrain mainKicks, sideKicks;
    mainKicks.rate = sideKicks.rate = rate;
    mainKicks.starts = { 9000, 33000 };
    // The carrier below stays between 0.3 and 0.7. Kicks of 0.2 leave it above 0, so the main
    // input cannot produce a zero that looks like a restart.
    mainKicks.amplitude = 0.2f;
    sideKicks.starts = { 4000, 20000, 41000 };
    juce::AudioBuffer<float> signal (4, 60000);
    signal.clear();
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            signal.setSample (c, i, 0.5f + 0.2f * std::sin (0.013f * (float) i));
    // The kicks go on after the carrier, because setSample() would overwrite them.
    mainKicks.addTo (signal, 0);
    sideKicks.addTo (signal, 2);

    rig.run (signal, 512);

    // The output is the input delayed by the latency: the first `latency`
    // samples are the delay's silence. After them the output is 0 exactly
    // where the loop restarts: at each side-chain onset and nowhere else, the
    // main input's kicks included; the dip lies over the kick in the delayed audio.
    const int latency = rig.latency();
    ASSERT_EQ (latency, rig.trigger().getLatency());
    std::vector<juce::int64> dips;
    for (size_t i = (size_t) latency; i < rig.output.size(); ++i)
        if (rig.output[i] == 0.0f)
            dips.push_back ((juce::int64) i);

    ASSERT_EQ (rig.onsets.size(), sideKicks.starts.size());
    // Equal lists prove both directions: a restart at each onset, and no restart elsewhere.
    EXPECT_EQ (dips, rig.onsetSamples());
    for (size_t k = 0; k < sideKicks.starts.size(); ++k)
        EXPECT_NEAR ((double) rig.onsets[k].sample, sideKicks.starts[k] + rig.trigger().getLatency() - 1, 48.0);
}

TEST (AudioTriggerFluxEnvelope, fluxDoesNotDependOnHowTheSignalIsCutIntoPieces)
{
    // The filters and followers carry their states from call to call, so a
    // sub-block cut into short pieces gives the same flux to the bit as one
    // call, for every method, including pieces shorter than the filter chains.
    KickTrain kicks;
    kicks.rate = 48000.0;
    kicks.starts = KickTrain::every (300, 6000, 4);
    const auto signal = kicks.render (4 * 512);
    // The lengths add up to 486, not 512, so the cycle meets each block at a different point.
    // nextCut runs on across blocks for the same reason.
    const int cuts[] = { 1, 2, 3, 4, 5, 7, 64, 100, 300 };

    for (int algorithm = 0; algorithm < 3; ++algorithm)
    {
        AudioServices registry (48000.0);
        StereoPort whole, piece;
        MonoPort wholeFlux, pieceFlux;
        // Two envelopes with states of their own hear the same signal, one in whole sub-blocks and
        // one in pieces.
        AudioTriggerFluxEnvelope one (registry.provider, whole, wholeFlux);
        AudioTriggerFluxEnvelope cut (registry.provider, piece, pieceFlux);
        auto run = [algorithm] (AudioTriggerFluxEnvelope& envelope, int n)
        {
            switch (algorithm)
            {
                case 0: envelope.processSplit (n); break;
                case 1: envelope.processThreeBands (n); break;
                default: envelope.processEightBands (n); break;
            }
        };

        size_t nextCut = 0;
        for (int offset = 0; offset < signal.getNumSamples(); offset += 512)
        {
            whole.perSample = true;
            for (int c = 0; c < 2; ++c)
                std::copy_n (signal.getReadPointer (c, offset), 512, whole.channel (c));
            run (one, 512);

            for (int done = 0; done < 512;)
            {
                const int n = std::min (512 - done, cuts[nextCut++ % std::size (cuts)]);
                piece.perSample = true;
                // Copied from the port after the whole call has run, so this also relies on the
                // envelope leaving its input unchanged.
                for (int c = 0; c < 2; ++c)
                    std::copy_n (whole.channel (c) + done, n, piece.channel (c));
                run (cut, n);
                // Each piece's flux starts at 0 in its port, while the whole call's flux is read
                // from where the piece lies in the sub-block.
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ (pieceFlux.channel (0)[i], wholeFlux.channel (0)[done + i])
                        << algorithmNames[algorithm] << " at " << offset + done + i;
                done += n;
            }
        }
    }
}

namespace
{
// Kicks over a pad, then noise bursts, a full-scale square and silence.
juce::AudioBuffer<float> fluxTestSignal (double rate, int length)
{
    KickTrain kicks;
    kicks.rate = rate;
    kicks.starts = KickTrain::every (200, (int) (rate * 0.3), 5);
    kicks.padLevel = 0.02f;
    auto signal = kicks.render (length);
    juce::Random random (7);
    // The second half replaces the kicks in stretches of 3000 samples: silence, noise between -0.5
    // and 0.5, then a square with a period of 200 samples. The hard changes between them make the
    // followers jump.
    for (int i = length / 2; i < length; ++i)
        for (int c = 0; c < 2; ++c)
            signal.setSample (c, i, (i / 3000) % 3 == 0 ? 0.0f : ((i / 3000) % 3 == 1 ? random.nextFloat() - 0.5f : (i % 200 < 100 ? 1.0f : -1.0f)));
    return signal;
}

// Four followers in series, the first with attack and release, the others
// rising at once; the last one's value.
float referenceFollower (float x, float (&s)[4], float attack, float release)
{
    float d = x - s[0];
    // At most one of the two terms is not 0, so this picks attack or release without a branch.
    // From 0 with an input of 1 and an attack of 0.2 the stage goes to 0.2.
    s[0] += std::max (0.0f, d) * attack + std::min (0.0f, d) * release;
    for (int k = 1; k < 4; ++k)
    {
        d = s[k - 1] - s[k];
        // Uses the previous stage's new value, so a rise passes through the whole chain within one
        // sample, while a fall is slowed down again at each stage.
        s[k] += std::max (0.0f, d) + std::min (0.0f, d) * release;
    }
    return s[3];
}

// One band's flux step: the fast follower, then the slow one, which drops at
// once and rises the slower the further the fast one is above it.
template <typename Exp2>
float referenceBandFlux (float x, float (&fast)[4], float (&slow)[4], float attack, float release, float riseLimit,
                         float slowFactor, Exp2 exp2)
{
    constexpr float pi = juce::MathConstants<float>::pi;
    const float f = referenceFollower (x, fast, attack, release);
    // slow[3] is still the value of the previous sample. The floors of 1e-12 prevent 0 / 0 on
    // silence; there the ratio is 1 and e is 2^-pi, about 0.11.
    const float e = exp2 ((-pi * std::max (1e-12f, f)) / std::max (1e-12f, slow[3]));
    // Moves from 0.5, when the fast follower is far below the slow one, down to riseLimit, when it
    // is far above. With a limit of 0.0042 equal followers give about 0.06. A sudden sound is thus
    // followed slowly and stands out.
    const float t = std::min (1.0f, std::max (0.0f, 1.0f - e)) * (riseLimit - 0.5f) + 0.5f;
    float d = f - slow[0];
    slow[0] += std::max (0.0f, d) * t + std::min (0.0f, d);
    for (int k = 1; k < 4; ++k)
    {
        d = slow[k - 1] - slow[k];
        slow[k] += std::max (0.0f, d) * t + std::min (0.0f, d);
    }
    // Positive only while the fast follower exceeds slowFactor times the slow one. At a steady
    // level of 0.4 with a factor of 1.25 the result is 0.4 - 0.5 = -0.1.
    return f - slowFactor * slow[3];
}

// The two-band flux written sample by sample from its formulas, with the
// standard library's 2^x, for the envelope to match bit for bit.
struct SplitFluxReference
{
    // Keeps its state between calls and starts from zero, like a new envelope, so next() must be
    // called exactly once per sample. The order of the operations matters: regrouping a sum could
    // change the last bit.
    explicit SplitFluxReference (float rate) : sr (rate) {}

    float next (float left, float right)
    {
        constexpr float pi = juce::MathConstants<float>::pi;
        const auto clamp = [] (float v, float lo, float hi) { return std::min (hi, std::max (lo, v)); };
        // Step sizes per sample, which shrink as the rate grows so that the times stay the same.
        // At 48 kHz they are about 0.208, 0.0042 and 0.0083; the limit of 0.5 starts to act on c1
        // below 20 kHz.
        const float c1 = clamp (10000.0f / sr, 0.0f, 0.5f), c2 = clamp (200.0f / sr, 0.0f, 0.5f), c4 = clamp (400.0f / sr, 0.0f, 0.5f);
        // The limit of 0.4999 keeps the tangent short of its pole at half the sample rate.
        const float g = std::max (0.0f, std::tan (pi * clamp (500.0f / sr, 0.0f, 0.4999f)));
        const float gain = g / (1.0f + g);

        float in[2] {};
        const float x[2] { left, right };
        for (int c = 0; c < 2; ++c)
        {
            // A one-pole low-pass at 500 Hz. The high band is the input minus the low one, so the
            // two add up to the input again.
            const float v = (x[c] - split[c]) * gain;
            const float low = split[c] + v;
            split[c] = low + v;
            // The louder channel decides for each band. A sum of the channels could cancel out
            // when they are in opposite phase.
            in[0] = std::max (in[0], std::abs (low));
            in[1] = std::max (in[1], std::abs (x[c] - low));
        }

        float flux[2];
        for (int b = 0; b < 2; ++b)
        {
            flux[b] = referenceBandFlux (in[b], fast[b], slow[b], c1, c2, c2, 1.25f, [] (float v) { return std::exp2 (v); });
        }

        // The high band is cut off at 0 first, so the combined value is not negative even when
        // both bands fall.
        const float combined = std::max (flux[0], std::max (0.0f, flux[1]));
        return referenceFollower (combined, smoother, 1.0f, c4);
    }

    float sr;
    float split[2] {}, fast[2][4] {}, slow[2][4] {}, smoother[4] {};
};
} // namespace

TEST (AudioTriggerFluxEnvelope, twoBandFluxIsItsFormulasSampleBySample)
{
    // Kicks over a pad, noise bursts, a full-scale square and silence, in
    // pieces of every length and some constant pieces, at three rates, with
    // denormals kept and flushed: the envelope's one loop gives the formulas'
    // values to the bit.
    for (const bool flush : { false, true })
        for (const double rate : { 22050.0, 48000.0, 96000.0 })
        {
            const int length = 3 * (int) rate / 2;
            const auto signal = fluxTestSignal (rate, length);

            // The mode lasts as long as this object, so it must exist before both the envelope and
            // the reference run; they have to treat denormals alike to agree to the bit.
            const std::unique_ptr<juce::ScopedNoDenormals> noDenormals (flush ? new juce::ScopedNoDenormals() : nullptr);
            AudioServices registry (rate);
            StereoPort input;
            MonoPort flux;
            AudioTriggerFluxEnvelope envelope (registry.provider, input, flux);
            SplitFluxReference reference ((float) rate);

            for (int offset = 0, piece = 0; offset < length; ++piece)
            {
                // 37 and 512 share no factor, so the lengths 1, 38, 75 and so on run through all
                // values from 1 to 512 before one repeats.
                const int n = std::min (length - offset, 1 + (piece * 37) % 512);
                const bool constant = piece % 11 == 5;
                input.perSample = ! constant;
                // A constant piece fills just the first sample of the port. What follows is left
                // over from earlier pieces, and the envelope must not read it.
                for (int c = 0; c < 2; ++c)
                    std::copy_n (signal.getReadPointer (c, offset), constant ? 1 : n, input.channel (c));
                envelope.processSplit (n);
                // Even a constant input gives a changing flux, because the followers are still
                // moving.
                ASSERT_TRUE (flux.perSample);
                for (int i = 0; i < n; ++i)
                {
                    const float expected = reference.next (input.channel (0)[constant ? 0 : i], input.channel (1)[constant ? 0 : i]);
                    // Compares the bytes, because == would accept -0 for 0.
                    ASSERT_EQ (std::memcmp (&expected, flux.channel (0) + i, sizeof (float)), 0)
                        << flux.channel (0)[i] << " instead of " << expected << " at " << offset + i << ", " << rate << " Hz"
                        << (flush ? ", denormals flushed" : "");
                }
                offset += n;
            }
        }
}

namespace
{
// The three- and eight-band fluxes written band by band and sample by sample
// from their formulas, with the polynomial tangent and 2^x.
struct BandFluxReference
{
    // One object serves both methods: three bands with a weight of 2, or eight with 4.5. Like the
    // two-band reference it starts from zero and takes one call per sample.
    BandFluxReference (float rate, int bands, float bandWeight) : sr (rate), n (bands), weight (bandWeight) {}

    float next (float left, float right)
    {
        constexpr float pi = juce::MathConstants<float>::pi;
        const auto clamp = [] (float v, float lo, float hi) { return std::min (hi, std::max (lo, v)); };
        const float c1 = clamp (10000.0f / sr, 0.0f, 0.5f), c4 = clamp (400.0f / sr, 0.0f, 0.5f);
        const float r = std::max (1e-9f, std::sqrt (2.0f));

        float out = 0.0f;
        for (int b = 0; b < n; ++b)
        {
            const float low = std::max (20.0f, AudioTriggerFluxEnvelope::bandEdge (b, n)) / sr;
            // Both limits are in cycles per sample. At 32 kHz the 20 kHz cap gives 0.625, which
            // the clamp in the filter loop brings down to 0.4999.
            const float high = std::min (20000.0f, AudioTriggerFluxEnvelope::bandEdge (b + 1, n)) / sr;
            float level = 0.0f;
            const float x[2] { left, right };
            for (int c = 0; c < 2; ++c)
            {
                float v = x[c];
                // Four filter stages in series per channel: two high-passes at the lower edge,
                // then two low-passes at the upper one. Each keeps its own s1 and s2.
                for (int k = 0; k < 4; ++k)
                {
                    const float g = AudioTriggerFluxEnvelope::tanApprox (pi * clamp (k < 2 ? low : high, 0.0f, 0.4999f));
                    // The damping 2 * r is about 2.83. Above 2 a stage does not ring, so a kick
                    // leaves no oscillation that could pass for another rise.
                    const float h = 1.0f / (1.0f + 2.0f * r * g + g * g);
                    float& s1 = svf[b][c][k][0];
                    float& s2 = svf[b][c][k][1];
                    const float hp = (v - (2.0f * r + g) * s1 - s2) * h;
                    const float bp = g * hp + s1;
                    s1 = bp + g * hp;
                    const float lp = g * bp + s2;
                    s2 = lp + g * bp;
                    v = k < 2 ? hp : lp;
                }
                level = std::max (level, std::abs (v));
            }

            // low is already divided by the rate, so the bands differ only a little: at 48 kHz the
            // release is about 0.0031 in the lowest band and 0.0037 in the highest of eight.
            const float release = (low + 1.0f) * 150.0f / sr, rise = (low + 1.0f) * 200.0f / sr;
            const float flux = referenceBandFlux (level, fast[b], slow[b], c1, release, rise, 1.5f,
                                                  [] (float v) { return AudioTriggerFluxEnvelope::exp2Approx (v); });
            // Each band is cut off at 0 before the sum, so a falling band cannot hide the rise of
            // another.
            out += std::max (0.0f, weight * flux);
        }

        return 2.0f * std::max (0.0f, referenceFollower (out, smoother, 1.0f, c4));
    }

    float sr;
    int n;
    float weight;
    // The indices of svf are band, channel, stage and state. The arrays have room for eight bands;
    // with three the rest stays unused.
    float svf[8][2][4][2] {}, fast[8][4] {}, slow[8][4] {}, smoother[4] {};
};
} // namespace

TEST (AudioTriggerFluxEnvelope, bandFluxesAreTheirFormulasSampleBySample)
{
    // Kicks, noise, a square and silence, in pieces of many lengths, at three
    // rates: the four-lane sets give what the bands give one at a time.
    for (const int algorithm : { 1, 2 })
        for (const double rate : { 32000.0, 48000.0, 96000.0 })
        {
            const int length = 3 * (int) rate / 2;
            const auto signal = fluxTestSignal (rate, length);

            const juce::ScopedNoDenormals noDenormals;
            AudioServices registry (rate);
            StereoPort input;
            MonoPort flux;
            AudioTriggerFluxEnvelope envelope (registry.provider, input, flux);
            BandFluxReference reference ((float) rate, algorithm == 1 ? 3 : 8, algorithm == 1 ? 2.0f : 4.5f);

            for (int offset = 0, piece = 0; offset < length; ++piece)
            {
                const int n = std::min (length - offset, 1 + (piece * 37) % 512);
                input.perSample = true;
                for (int c = 0; c < 2; ++c)
                    std::copy_n (signal.getReadPointer (c, offset), n, input.channel (c));
                algorithm == 1 ? envelope.processThreeBands (n) : envelope.processEightBands (n);
                for (int i = 0; i < n; ++i)
                {
                    const float expected = reference.next (input.channel (0)[i], input.channel (1)[i]);
                    // Close rather than equal to the bit, since computing four bands side by side
                    // may round differently. The tolerance is absolute up to a flux of 1 and
                    // relative above it.
                    ASSERT_NEAR (flux.channel (0)[i], expected, 1e-5f * std::max (1.0f, std::abs (expected)))
                        << algorithmNames[algorithm] << " at " << offset + i << ", " << rate << " Hz";
                }
                offset += n;
            }
        }
}
