#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A juce::AudioProcessor with the buses it is given (stereo input and output
// unless told otherwise) and nothing else: no editor, no programs, no state.
// The engine benchmarks' reference processors and the tests' fake processors
// derive from it and give processBlock and whatever else they need. The
// host's threads, as any processor.
class PlainProcessor : public juce::AudioProcessor
{
public:
    using juce::AudioProcessor::BusesProperties;

    static BusesProperties stereo()
    {
        return BusesProperties()
            .withInput ("Input", juce::AudioChannelSet::stereo(), true)
            .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
    }

    explicit PlainProcessor (const BusesProperties& buses = stereo()) : juce::AudioProcessor (buses) {}

    const juce::String getName() const override { return "Plain"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
