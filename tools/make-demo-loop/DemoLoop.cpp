#include "DemoLoop.h"

#include <cmath>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// A kick: a sine falling from 150 Hz to 45 Hz with a short decay.
double kick (double t)
{
    if (t < 0.0 || t > 0.4)
        return 0.0;
    const double phase = twoPi * (45.0 * t + (150.0 - 45.0) * 0.03 * (1.0 - std::exp (-t / 0.03)));
    return std::sin (phase) * std::exp (-t / 0.12);
}

// A pad voice: two slightly detuned saws through a one-pole low-pass, with a
// slow attack and release over the whole loop.
struct PadVoice
{
    double frequency, detune;
    double phaseA = 0.0, phaseB = 0.0, lowPass = 0.0;

    double next (double rate)
    {
        phaseA += frequency * (1.0 + detune) / rate;
        phaseB += frequency * (1.0 - detune) / rate;
        phaseA -= std::floor (phaseA);
        phaseB -= std::floor (phaseB);
        const double saw = (2.0 * phaseA - 1.0) + (2.0 * phaseB - 1.0);
        lowPass += 0.08 * (saw - lowPass);
        return lowPass;
    }
};
} // namespace

juce::AudioBuffer<float> DemoLoop::render (double seconds)
{
    const int length = (int) std::lround (seconds * sampleRate);
    const double samplesPerBeat = sampleRate * 60.0 / bpm;
    juce::AudioBuffer<float> buffer (2, length);

    juce::Random noise (20240601);   // fixed seed: the same hat every time
    double hatHighPass = 0.0, lastNoise = 0.0;

    // A minor: A3, C4, E4, one voice a little to each side.
    PadVoice left[] = { { 220.0, 0.003 }, { 261.63, 0.002 }, { 329.63, 0.004 } };
    PadVoice right[] = { { 220.0, 0.004 }, { 261.63, 0.003 }, { 329.63, 0.002 } };

    for (int i = 0; i < length; ++i)
    {
        const double beats = i / samplesPerBeat;
        const double sinceBeat = (beats - std::floor (beats)) * samplesPerBeat / sampleRate;
        const double sinceOffBeat = (beats + 0.5 - std::floor (beats + 0.5)) * samplesPerBeat / sampleRate;

        const double drum = 0.8 * kick (sinceBeat);

        const double white = noise.nextDouble() * 2.0 - 1.0;
        hatHighPass = 0.6 * (hatHighPass + white - lastNoise);
        lastNoise = white;
        const double hat = sinceOffBeat < 0.05 ? 0.25 * hatHighPass * std::exp (-sinceOffBeat / 0.012) : 0.0;

        const double t = i / sampleRate;
        const double envelope = juce::jmin (1.0, t / 0.5, juce::jmax (0.0, (seconds - t) / 0.5));
        double padLeft = 0.0, padRight = 0.0;
        for (auto& voice : left)
            padLeft += voice.next (sampleRate);
        for (auto& voice : right)
            padRight += voice.next (sampleRate);

        buffer.setSample (0, i, (float) (drum + 0.8 * hat + 0.06 * envelope * padLeft));
        buffer.setSample (1, i, (float) (drum + 1.0 * hat + 0.06 * envelope * padRight));
    }

    // Leave headroom: peak at -3 dBFS.
    const float peak = buffer.getMagnitude (0, length);
    if (peak > 0.0f)
        buffer.applyGain (0.707f / peak);

    return buffer;
}
