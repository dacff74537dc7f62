/*
 * Checks the latency figure for each speed type, the moment the host sees it, and that the audio
 * is really delayed by that much. Settings are written into the processor's document before
 * preparing, and a subclass supplies the detector's share of the latency. The last test sends a
 * known signal through main input and side-chain and compares the output and the side-chain port
 * sample by sample.
 */
#include "audio/processor/AllPorts.h"
#include "audio/math/AudioMath.h"
#include "audio/processor/AudioProcessor.h"

#include "support/DocumentEdits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The product processor with an audio trigger of the detector's look-ahead,
// ceil(rate × 10 ms), standing in for the trigger processor.
class TriggeredProcessor : public AudioProcessor
{
protected:
    // Follows the rate that audioMath holds: 48000 gives ceil(479.99999) = 480. With a factor of
    // 0.01 or slightly more, a rounding error could lift the product past the whole number and add
    // a sample.
    int getAudioTriggerLatency() const override { return (int) std::ceil (audioMath->getSampleRate() * 0.0099999998); }
};

// Edits the document that the processor reads. Smoothing is on unless a test says otherwise, so a
// call with speed type 1 alone already brings in the 6 ms look-ahead.
void useSettings (AudioProcessor& processor, int speedType, bool smoothing = true)
{
    auto& document = *processor.getAudioDocument();
    DocumentEdits::set (document.speedType, static_cast<OscControllerBeatRetriggeredSpeedType> (speedType));
    DocumentEdits::set (document.triggerSmoothing, smoothing);
}

void runBlock (juce::AudioProcessor& processor)
{
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

void prepare (juce::AudioProcessor& processor, double rate)
{
    processor.setPlayConfigDetails (2, 2, rate, 256);
    processor.prepareToPlay (rate, 256);
}
} // namespace

TEST (Latency, everySpeedTypeAddsWhatItNeeds)
{
    struct Case
    {
        double rate;
        int speedType;
        bool smoothing;
        int latency;
    };
    // The shares add up: at 48000 Hz the trigger look-ahead is 288 samples and the detector's 480,
    // which makes 768 for an audio type with smoothing and 480 without.
    const Case cases[] = {
        { 44100.0, 0, true, 0 },     // the tempo grid needs no look-ahead
        { 44100.0, 0, false, 0 },
        { 44100.0, 1, true, 265 },   // MIDI: the 6 ms trigger look-ahead
        { 44100.0, 2, true, 265 },
        { 44100.0, 1, false, 0 },
        { 44100.0, 3, true, 706 },   // audio: the detector's 10 ms as well
        { 44100.0, 4, true, 706 },
        { 44100.0, 3, false, 441 },
        { 48000.0, 0, true, 0 },
        { 48000.0, 1, true, 288 },
        { 48000.0, 2, true, 288 },
        { 48000.0, 4, true, 768 },
        { 48000.0, 4, false, 480 },
        { 96000.0, 1, true, 576 },
    };

    for (const auto& c : cases)
    {
        TriggeredProcessor processor;
        useSettings (processor, c.speedType, c.smoothing);
        prepare (processor, c.rate);
        EXPECT_EQ (processor.getComputedLatency(), c.latency) << c.rate << " speed type " << c.speedType;

        runBlock (processor);
        EXPECT_EQ (processor.getLatencySamples(), 0) << "the first block reports nothing";
        runBlock (processor);
        EXPECT_EQ (processor.getLatencySamples(), c.latency) << c.rate << " speed type " << c.speedType;
    }
}

TEST (Latency, aNewSampleRateIsReportedWithItsOwnFigure)
{
    TriggeredProcessor processor;
    useSettings (processor, 1);
    prepare (processor, 44100.0);
    EXPECT_EQ (processor.getLatencySamples(), 0) << "before the first block nothing is reported";
    runBlock (processor);
    runBlock (processor);
    ASSERT_EQ (processor.getLatencySamples(), 265);

    // The host reads the latency right after prepareToPlay returns.
    prepare (processor, 48000.0);
    // Read before any block has run at the new rate; a report that waited for the next block would
    // still show 265.
    EXPECT_EQ (processor.getLatencySamples(), 288);
    prepare (processor, 96000.0);
    EXPECT_EQ (processor.getLatencySamples(), 576);
}

TEST (Latency, inputAndSideChainReachTheModulationDelayedByTheLatency)
{
    // Opens the processor's ports to the test, so that the delayed side-chain can be read
    // directly.
    struct Exposed : TriggeredProcessor
    {
        AllPorts& allPorts() { return *ports; }
    };

    for (int speedType : { 0, 1, 3 })
    {
        Exposed processor;
        auto layout = processor.getBusesLayout();
        // Input bus 1 is the side-chain. Turning it on as stereo gives the buffer four channels: 0
        // and 1 for the main input, 2 and 3 for the side-chain.
        layout.inputBuses.getReference (1) = juce::AudioChannelSet::stereo();
        ASSERT_TRUE (processor.setBusesLayout (layout));
        useSettings (processor, speedType);
        // With a flat wave the modulation leaves the level alone, so the output can be compared
        // exactly with the input.
        ASSERT_TRUE (DocumentEdits::makeWaveFlat (*processor.getAudioDocument(), 0));
        // Blocks of 300 are shorter than the longest latency: 706 samples span two whole blocks
        // and 106 samples of a third, so the delay has to carry audio across calls.
        processor.prepareToPlay (44100.0, 300);
        const int latency = processor.getComputedLatency();
        ASSERT_EQ (latency, speedType == 0 ? 0 : speedType == 1 ? 265 : 706);

        // A ramp that is never zero, so signal can't be mistaken for the silence before it. The
        // channel factor tells channels apart, and the period of 977 is no multiple of the block
        // size, so a slip by a whole block shows up.
        auto signal = [] (int ch, int i) { return (float) (ch + 1) * 0.001f * (float) (i % 977 + 1); };
        std::vector<float> out;
        for (int block = 0; block < 4; ++block)
        {
            juce::AudioBuffer<float> buffer (4, 300);
            for (int ch = 0; ch < 4; ++ch)
                for (int i = 0; i < 300; ++i)
                    buffer.setSample (ch, i, signal (ch, block * 300 + i));
            juce::MidiBuffer midi;
            processor.processBlock (buffer, midi);
            for (int i = 0; i < 300; ++i)
                out.push_back (buffer.getSample (0, i));

            // The side-chain port holds the last piece, delayed the same way.
            const auto& sideChain = processor.allPorts().sideChain;
            for (int i = 0; i < 300; ++i)
            {
                // The input sample expected at this place. With a latency of 706, sample 106 of
                // block 2 gives 600 + 106 - 706 = 0, the first one sent; earlier places are
                // negative and must be silent.
                const int source = block * 300 + i - latency;
                // The port's channel 1 is the second side-chain channel, which is channel 3 of the
                // buffer.
                ASSERT_EQ (sideChain.channel (1)[i], source < 0 ? 0.0f : signal (3, source)) << speedType << " at " << i;
            }
        }

        // Through the flat wave the output is the delayed input.
        for (int j = 0; j < 1200; ++j)
            ASSERT_EQ (out[(size_t) j], j < latency ? 0.0f : signal (0, j - latency)) << speedType << " at " << j;
    }
}
