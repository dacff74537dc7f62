#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The transport the host shows the plug-in during a render: 4/4 at a fixed
// tempo, starting at the first sample. While playing it moves on by every
// processed block; while stopped it stays at the start. Owned by the
// renderer and read by the plug-in from the same (rendering) thread.
class TransportPlayHead : public juce::AudioPlayHead
{
public:
    TransportPlayHead (double sampleRate, double bpm, bool playing);

    juce::Optional<PositionInfo> getPosition() const override;

    void advance (int numSamples);

    // Sample position, counted from the start of the render, of a beat position.
    juce::int64 samplePositionOf (double ppq) const;

private:
    static constexpr int beatsPerBar = 4;

    double sampleRate, bpm;
    bool playing;
    juce::int64 position = 0;
};
