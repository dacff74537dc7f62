#pragma once

#include "audio/AudioProcessorBase.h"

// The plug-in's processor: the product part over AudioProcessorBase. One per
// plug-in instance, created by the JUCE clients through createPluginFilter.
class AudioProcessor : public AudioProcessorBase
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::audioProcessor(); }

    AudioProcessor();
    ~AudioProcessor() override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void reset() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using AudioProcessorBase::processBlock;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioProcessor)
};
