#include "SoakInput.h"

#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586;

// A minor-seventh chord, each voice a little detuned between the channels.
constexpr double chordHz[] = { 110.0, 130.81, 164.81, 196.0 };
constexpr double detune = 1.003;
constexpr double breathHz = 0.13;

constexpr float kickPeak = 0.9f;
constexpr double kickDecaySeconds = 0.12;
constexpr double kickStartHz = 160.0, kickEndHz = 45.0, kickSweepSeconds = 0.05;
} // namespace

SoakInput::SoakInput (double rate, double bpm) : sampleRate (rate), samplesPerBeat (rate * 60.0 / bpm)
{
}

float SoakInput::padSample (juce::int64 position, int channel) const
{
    const double t = (double) position / sampleRate;
    double sum = 0.0;
    for (double hz : chordHz)
        sum += std::sin (twoPi * hz * (channel == 0 ? 1.0 : detune) * t);

    // Four voices of at most 1 each, scaled by a breath between 0.2 and 1.
    const double breath = 0.6 + 0.4 * std::sin (twoPi * breathHz * t + channel);
    return (float) (sum / 4.0 * breath * padPeakLimit);
}

float SoakInput::kickSample (juce::int64 position) const
{
    const double sinceBeat = std::fmod ((double) position, samplesPerBeat) / sampleRate;

    // The pitch falls exponentially; its phase is the integral of the pitch.
    const double k = std::log (kickStartHz / kickEndHz) / kickSweepSeconds;
    const double phase = twoPi * (kickEndHz * sinceBeat + (kickStartHz - kickEndHz) * (1.0 - std::exp (-k * sinceBeat)) / k);
    return (float) (kickPeak * std::exp (-sinceBeat / kickDecaySeconds) * std::sin (phase));
}

void SoakInput::render (juce::int64 position, int numSamples, juce::AudioBuffer<float>& pad,
                        juce::AudioBuffer<float>& kick) const
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto at = position + i;
        pad.setSample (0, i, padSample (at, 0));
        pad.setSample (1, i, padSample (at, 1));
        const float k = kickSample (at);
        kick.setSample (0, i, k);
        kick.setSample (1, i, k);
    }
}
