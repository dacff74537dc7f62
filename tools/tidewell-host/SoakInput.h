#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The soak's generated input: a stereo pad (a slowly breathing chord of
// detuned sines) on the main bus and a kick on every beat on the side-chain.
// Every sample is a function of its position, so any stretch can be made
// again for a second instance. Used by the soak's render thread only.
class SoakInput
{
public:
    SoakInput (double sampleRate, double bpm);

    // Writes `numSamples` samples from `position` into the first two
    // channels of `pad` and of `kick`.
    void render (juce::int64 position, int numSamples, juce::AudioBuffer<float>& pad,
                 juce::AudioBuffer<float>& kick) const;

    // No sample of the pad is larger than this.
    static constexpr float padPeakLimit = 0.5f;

private:
    float padSample (juce::int64 position, int channel) const;
    float kickSample (juce::int64 position) const;

    double sampleRate;
    double samplesPerBeat;
};
