#pragma once

#include "support/PlainProcessor.h"

#include <memory>
#include <vector>

namespace Vst2
{
struct _fstEffect;
}

// A VST 2.4 plug-in of another vendor, opened from its shared library and
// driven through the plain VST 2.4 calls (open, rate, block size, resume,
// processReplacing), so that it runs through the engine benchmarks' runner
// like any juce::AudioProcessor. The buffer's two channels go to the first
// two inputs; every further input (a side-chain) gets a copy of them, so a
// side-chain compressor is keyed by the same loop. The peer keeps its own
// default settings. The benchmark's thread only.
class Vst2PeerProcessor : public PlainProcessor
{
public:
    ~Vst2PeerProcessor() override;

    // The plug-in in the file, opened, or none with the reason in `error`.
    static std::unique_ptr<Vst2PeerProcessor> open (const juce::File& file, juce::String& error);

    const juce::String getName() const override { return name; }
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;

    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override;

private:
    Vst2PeerProcessor() = default;

    juce::DynamicLibrary library;
    Vst2::_fstEffect* effect = nullptr;
    juce::String name;
    bool resumed = false;
    juce::AudioBuffer<float> inputs, outputs;
    std::vector<float*> inputPointers, outputPointers;
};
