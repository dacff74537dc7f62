/*
 * Turns a running sample count into the musical position a plug-in asks for, and beats back into
 * samples.
 */
#include "TransportPlayHead.h"

#include <cmath>

TransportPlayHead::TransportPlayHead (double rate, double tempo, bool isPlaying)
    : sampleRate (rate), bpm (tempo), playing (isPlaying)
{
}

juce::Optional<juce::AudioPlayHead::PositionInfo> TransportPlayHead::getPosition() const
{
    // At 48000 Hz and 120 bpm, sample 120000 is 2.5 s and ppq 5; that lies in bar 1, which starts
    // at ppq 4.
    const double ppq = (double) position / sampleRate * bpm / 60.0;
    const double bar = std::floor (ppq / beatsPerBar);

    PositionInfo info;
    info.setTimeInSamples (position);
    info.setTimeInSeconds ((double) position / sampleRate);
    info.setBpm (bpm);
    info.setTimeSignature (TimeSignature { beatsPerBar, 4 });
    info.setPpqPosition (ppq);
    info.setPpqPositionOfLastBarStart (bar * beatsPerBar);
    info.setBarCount ((juce::int64) bar);
    info.setIsPlaying (playing);
    info.setIsRecording (false);
    info.setIsLooping (false);
    return info;
}

void TransportPlayHead::advance (int numSamples)
{
    if (playing)
        position += numSamples;
}

juce::int64 TransportPlayHead::samplePositionOf (double ppq) const
{
    // The inverse, rounded to the nearest sample: ppq 5 gives 120000 again.
    return (juce::int64) std::llround (ppq * 60.0 / bpm * sampleRate);
}
