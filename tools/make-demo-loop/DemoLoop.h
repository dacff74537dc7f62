#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A generated stereo drum-and-pad loop for listening to and testing the
// plug-in: a kick on every beat, a closed hat on the off-beats and a
// sustained A-minor pad, 4/4 at 120 bpm. The same length always gives the
// same samples. Plain function object, any thread.
class DemoLoop
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr double bpm = 120.0;

    static juce::AudioBuffer<float> render (double seconds);
};
