#pragma once

#include "audio/processor/AllPorts.h"
#include "audio/math/AudioMath.h"
#include "audio/processor/AudioProcessorBase.h"
#include "framework/factory/ProductFactory.h"

// The product's block loop frame (bypass, transport, queues, sub-blocks,
// ports) whose sub-blocks only copy the input ports to the output ports:
// what the engine costs before its modulation chain. Same threads as the
// product processor.
class FramePassThroughProcessor : public AudioProcessorBase
{
public:
    FramePassThroughProcessor() : AudioProcessorBase (new ProductFactory()) { postInit(); }

    void prepareToPlay (double sampleRate, int maximumBlockSize) override
    {
        audioMath->setSampleRate (sampleRate, maximumBlockSize);
        cacheBusLayouts();
    }

protected:
    void processSubBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&, int offset, int length) override
    {
        copyInputToPorts (buffer, offset, length);
        StereoPort::copyRange (ports->output, ports->mainInput, length);
        copyOutputFromPorts (buffer, offset, length);
    }
};
