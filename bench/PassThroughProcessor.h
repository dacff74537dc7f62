#pragma once

#include "support/PlainProcessor.h"

// The floor of the engine benchmarks: a processor that copies its input to
// its output. The host's buffer carries both in place, so only output
// channels without an input need work; what it costs is the runner's own.
class PassThroughProcessor : public PlainProcessor
{
public:
    using juce::AudioProcessor::processBlock;

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        for (int c = getTotalNumInputChannels(); c < getTotalNumOutputChannels(); ++c)
            buffer.clear (c, 0, buffer.getNumSamples());
    }
};
