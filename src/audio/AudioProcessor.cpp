/*
 * Passes the input through unchanged while keeping the host's latency and the idle timer's block
 * time up to date.
 */
#include "audio/AudioProcessor.h"

#include "framework/ProductFactory.h"

AudioProcessor::AudioProcessor()
    : AudioProcessorBase (new ProductFactory())
{
    // Called here and not in the base constructor, so the queued tasks and the timer meet a fully
    // built processor.
    postInit();
}

AudioProcessor::~AudioProcessor() = default;

void AudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    juce::ignoreUnused (sampleRate, maximumBlockSize);
    cacheBusLayouts();
    // Must come before reportLatency, which compares and reports the value stored here.
    updateLatency();
    reportLatency();
}

void AudioProcessor::reset()
{
}

void AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    juce::ignoreUnused (midi);
    lastBlockTime.store (juce::Time::getApproximateMillisecondCounter(), std::memory_order_relaxed);
    reportLatencyFromBlock();

    // Output channels without an input (there are none in the supported
    // layouts) would carry garbage.
    for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());
}
