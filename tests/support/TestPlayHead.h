#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A host transport for tests: a position the test sets directly, or none.
struct TestPlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};
        return position;
    }

    void play (double bpm, double ppq, double seconds = 0.0)
    {
        position.setIsPlaying (true);
        position.setBpm (bpm);
        position.setPpqPosition (ppq);
        position.setTimeInSeconds (seconds);
    }

    void stop() { position.setIsPlaying (false); }

    PositionInfo position;
    bool hasPosition = true;
};
