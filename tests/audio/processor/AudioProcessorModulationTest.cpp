/*
 * Sends audio through a complete AudioProcessor and checks how the document's waves and settings
 * shape it. A test edits the document, moves the play head or queues MIDI, calls runBlock, and
 * compares the result with inputAt at the same channel and index. At full mix the wave level acts
 * as gain: -1 silences the input and 1 passes it unchanged, so a restart onto dipWave shows as an
 * exact zero. Where samples alone do not tell enough, tests read the oscillator's phase and rate
 * or the latency.
 */
#include "audio/processor/AudioProcessor.h"
#include "audio/modulation/ToneTidewell.h"
#include "support/DocumentEdits.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

// A wave whose first point is hard and at the bottom: a restart starts at -1.
const std::vector<WavePoint> dipWave { { 0, -1.0f, 3 }, { 2048, 0.5f, 1 }, { 6000, 1.0f, 2 } };

// Stays between 0.2 and 0.8, so an output of exactly 0 must come from the modulation, and
// tolerances relative to the input never shrink to nothing.
float inputAt (int channel, int i) { return 0.5f + 0.3f * std::sin (0.021f * (float) i + (float) channel); }

struct ProcessorFixture : ::testing::Test
{
    ProcessorFixture()
    {
        processor->setPlayHead (&head);
        processor->prepareToPlay (rate, blockSize);
        head.play (120.0, 0.0);
    }

    PluginState& document() { return *processor->getAudioDocument(); }

    // The input restarts at index 0 for each block, so any block can be compared with inputAt
    // directly. Queued MIDI is cleared afterwards, so an event acts on one block and a test must
    // add it again for the next.
    juce::AudioBuffer<float> runBlock (int numSamples = blockSize)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (c, i, inputAt (c, i));
        processor->processBlock (buffer, midi);
        midi.clear();
        return buffer;
    }

    // The processor keeps a pointer to head, so head is declared first and thereby destroyed last.
    TestPlayHead head;
    juce::MidiBuffer midi;
    std::unique_ptr<AudioProcessor> processor = std::make_unique<AudioProcessor>();
};
} // namespace

TEST_F (ProcessorFixture, aFlatWaveAtDefaultSettingsPassesTheSignalUnchanged)
{
    // Tempo-synced, loop 1/4, full mix; the used wave flat at 1.
    ASSERT_TRUE (DocumentEdits::makeWaveFlat (document(), 0));
    for (int block = 0; block < 3; ++block)
    {
        const auto out = runBlock();
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (out.getSample (c, i), inputAt (c, i)) << "block " << block << ", sample " << i;
    }
}

TEST_F (ProcessorFixture, theFactoryDefaultSilencesTheLoopStartAndRisesBackToTheInput)
{
    // "Free Punch" (wave 0) starts at the bottom and is back at the top by
    // sample 4000 of 8192: on the beat the output is silent, and later in
    // the beat (0.5 s at 120 bpm) it passes the input again.
    ASSERT_EQ (document().usedWave.getIndex(), 0);
    const auto first = runBlock();
    EXPECT_EQ (first.getSample (0, 0), 0.0f);
    EXPECT_LT (std::abs (first.getSample (0, 100)), 0.05f * inputAt (0, 100));

    const double beatsPerBlock = blockSize * 2.0 / rate;
    // 31 blocks are 0.661 of a beat, about position 5417 of 8192 and so past the point at 4000
    // where the wave is back at the top.
    head.play (120.0, 31 * beatsPerBlock); // 0.33 s into the beat
    const auto late = runBlock();
    for (int i = 0; i < blockSize; i += 64)
        EXPECT_NEAR (late.getSample (0, i), inputAt (0, i), 0.02f * inputAt (0, i)) << "sample " << i;
}

TEST_F (ProcessorFixture, aWaveWithoutPointsHalvesTheSignalAtFullMix)
{
    ASSERT_TRUE (DocumentEdits::setWavePoints (document(), 0, {}));
    const auto out = runBlock();
    EXPECT_EQ (out.getSample (0, 10), 0.5f * inputAt (0, 10));
}

TEST_F (ProcessorFixture, retriggerOutputsTheWaveStartExactlyAtTheNoteOnSample)
{
    ASSERT_TRUE (DocumentEdits::setWavePoints (document(), 0, dipWave));
    // With smoothing on, these types gain 288 samples of latency, and the note would no longer
    // line up with output sample 100.
    DocumentEdits::set (document().triggerSmoothing, false);

    for (int type : { 1, 2 })  // MIDI, looping and one-shot
    {
        DocumentEdits::set (document().speedType, static_cast<OscControllerBeatRetriggeredSpeedType> (type));
        runBlock();

        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 100);
        const auto out = runBlock();

        for (int c = 0; c < 2; ++c)
        {
            // The sample before the note must be audible; otherwise a wave already at the bottom
            // would pass for a restart.
            EXPECT_NE (out.getSample (c, 99), 0.0f) << "speed type " << type;
            EXPECT_EQ (out.getSample (c, 100), 0.0f) << "speed type " << type << ", channel " << c;
            EXPECT_NE (out.getSample (c, 140), 0.0f) << "speed type " << type;
        }
    }
}

TEST_F (ProcessorFixture, midiNotesRestartNothingWhileTheAudioTriggerRuns)
{
    ASSERT_TRUE (DocumentEdits::setWavePoints (document(), 0, dipWave));
    DocumentEdits::set (document().triggerSmoothing, false);

    DocumentEdits::set (document().speedType, OscControllerBeatRetriggeredSpeedType::audioLooping);
    runBlock();
    const double phaseBefore = processor->getModulationChain().getOscillator().getPhase();

    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 100);
    const auto out = runBlock();

    EXPECT_NE (out.getSample (0, 100), 0.0f);
    // Uninterrupted running adds 512 * 2 / 48000 = 0.0213 to the phase. A restart at sample 100
    // would have left it at 412 * 2 / 48000 = 0.0172.
    EXPECT_DOUBLE_EQ (processor->getModulationChain().getOscillator().getPhase(), phaseBefore + blockSize * 2.0 / rate);

    // Tempo-synced: a note does not touch the oscillator either.
    DocumentEdits::set (document().speedType, OscControllerBeatRetriggeredSpeedType::tempoSynced);
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 100);
    EXPECT_NE (runBlock().getSample (0, 100), 0.0f);
}

TEST_F (ProcessorFixture, syncedLoopFollowsTheHostPosition)
{
    DocumentEdits::set (document().loopLength, Defs::LfoLength::half);
    head.play (120.0, 2.5);

    runBlock (64);

    EXPECT_EQ (processor->getModulationChain().getOscillator().getWrappedPhase(), 0.25);
    EXPECT_DOUBLE_EQ (processor->getModulationChain().getOscillator().getRate(), 1.0);
}

TEST_F (ProcessorFixture, latencyAddsTheTriggerLookAheadOnlyForRetriggeredSmoothedLoops)
{
    struct Case
    {
        int speedType;
        bool smoothing;
        int latency;
    };

    // ceil(48000 * 0.006) = 288; the audio-triggered types 3 and 4 add the
    // audio trigger's latency, ceil(48000 * 0.01) = 480.
    const Case cases[] = { { 0, true, 0 },  { 1, true, 288 }, { 2, true, 288 }, { 3, true, 768 }, { 4, true, 768 },
                           { 0, false, 0 }, { 1, false, 0 },  { 2, false, 0 },  { 3, false, 480 }, { 4, false, 480 } };

    // The first block after preparing does not report latency, so it is spent here; after that,
    // one block per case is enough.
    runBlock();
    for (const auto& c : cases)
    {
        DocumentEdits::set (document().speedType, static_cast<OscControllerBeatRetriggeredSpeedType> (c.speedType));
        DocumentEdits::set (document().triggerSmoothing, c.smoothing);

        // The computed latency and the chain's follow the edit at once, while the value reported
        // to the host needs the block run below. Type 3 with smoothing gives 288 + 480 = 768.
        EXPECT_EQ (processor->getComputedLatency(), c.latency) << "speed type " << c.speedType << (c.smoothing ? ", smoothed" : "");
        EXPECT_EQ (processor->getModulationChain().getLatency(), c.latency);

        runBlock();
        EXPECT_EQ (processor->getLatencySamples(), c.latency) << "speed type " << c.speedType << (c.smoothing ? ", smoothed" : "");
    }

    // The look-ahead follows the sample rate.
    DocumentEdits::set (document().speedType, OscControllerBeatRetriggeredSpeedType::midiLooping);
    DocumentEdits::set (document().triggerSmoothing, true);
    processor->prepareToPlay (44100.0, blockSize);
    // 44100 * 0.006 = 264.6 is rounded up to 265, and 96000 * 0.006 is exactly 576. Preparing
    // again is enough to update the value; no block is needed.
    EXPECT_EQ (processor->getComputedLatency(), 265);
    processor->prepareToPlay (96000.0, blockSize);
    EXPECT_EQ (processor->getComputedLatency(), 576);
}

TEST_F (ProcessorFixture, theOscillatorPlaysTheUsedWave)
{
    // Wave 5 is edited while wave 0 is still in use, so the silence below needs both the edit and
    // the later selection to reach the oscillator.
    ASSERT_TRUE (DocumentEdits::setWavePoints (document(), 5, { { 0, -1.0f, 1 } }));
    DocumentEdits::set (document().usedWave, static_cast<Defs::WaveId> (5));

    const auto out = runBlock();
    EXPECT_EQ (out.getSample (1, 7), 0.0f);

    ASSERT_TRUE (DocumentEdits::makeWaveFlat (document(), 0));
    DocumentEdits::set (document().usedWave, Defs::WaveId::first);
    EXPECT_EQ (runBlock().getSample (1, 7), inputAt (1, 7));
}

TEST_F (ProcessorFixture, resetStopsTheOscillatorAtPhaseZero)
{
    ASSERT_TRUE (DocumentEdits::setWavePoints (document(), 0, dipWave));
    DocumentEdits::set (document().speedType, OscControllerBeatRetriggeredSpeedType::midiLooping);
    // Moves the phase away from 0 first, so that the check after reset can fail.
    runBlock();

    processor->reset();

    auto& osc = processor->getModulationChain().getOscillator();
    // Read before another block runs, because a looping speed type starts a stopped oscillator
    // again when it is processed.
    EXPECT_TRUE (osc.isStopped());
    EXPECT_EQ (osc.getPhase(), 0.0);
}
