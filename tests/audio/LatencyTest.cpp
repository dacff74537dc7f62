/*
 * Checks how many samples of latency the processor computes for each speed type and when the host
 * gets to see the figure. A subclass supplies a fixed detector latency; the tests then choose
 * speed type and smoothing, prepare, and run silent blocks. The computed figure is there right
 * after preparing, but the first report to the host comes with the second block. From then on,
 * preparing again reports at once and a changed setting shows after one block.
 */
#include "audio/AudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
// The product processor with an audio trigger of the detector's look-ahead,
// ceil(rate × 10 ms), standing in for the trigger processor.
class TriggeredProcessor : public AudioProcessor
{
protected:
    // At 44100 Hz this is ceil(440.99999) = 441. The factor lies just under 0.01 so that rounding
    // errors can't push the product above a whole number, which ceil would turn into 442.
    int getAudioTriggerLatency() const override { return (int) std::ceil (getSampleRate() * 0.0099999998); }
};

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
    // 6 ms at 44100 Hz is 264.6 samples, rounded to 265; the detector's 441 on top make 706.
    // Without smoothing the 6 ms fall away, and only the detector's share remains for the audio
    // types.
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
        processor.setSpeedType (c.speedType);
        processor.setTriggerSmoothing (c.smoothing);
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
    processor.setSpeedType (1);
    prepare (processor, 44100.0);
    EXPECT_EQ (processor.getLatencySamples(), 0) << "before the first block nothing is reported";
    runBlock (processor);
    runBlock (processor);
    ASSERT_EQ (processor.getLatencySamples(), 265);

    // The host reads the latency right after prepareToPlay returns.
    prepare (processor, 48000.0);
    // No block runs between preparing and this check, so the figure must have been reported by
    // prepareToPlay itself.
    EXPECT_EQ (processor.getLatencySamples(), 288);
    prepare (processor, 96000.0);
    EXPECT_EQ (processor.getLatencySamples(), 576);
}

TEST (Latency, aSettingChangeReachesTheHostWithTheNextBlock)
{
    TriggeredProcessor processor;
    prepare (processor, 44100.0);
    runBlock (processor);
    runBlock (processor);
    // The default settings need no latency. The two blocks also get the silent first report out of
    // the way, so each step below needs just one block.
    EXPECT_EQ (processor.getLatencySamples(), 0);

    struct Step
    {
        int speedType;
        bool smoothing;
        int latency;
    };
    // The processor isn't prepared again between steps. From the second step to the fourth only
    // one setting changes at a time, and the figure both rises and falls.
    const Step steps[] = { { 2, true, 265 }, { 2, false, 0 }, { 3, false, 441 }, { 3, true, 706 }, { 0, true, 0 } };
    for (const auto& step : steps)
    {
        processor.setSpeedType (step.speedType);
        processor.setTriggerSmoothing (step.smoothing);
        runBlock (processor);
        EXPECT_EQ (processor.getLatencySamples(), step.latency) << step.speedType << " " << step.smoothing;
    }
}
