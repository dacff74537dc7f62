#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <vector>

// Synthetic drum material for the audio trigger's tests: decaying sine bursts
// ("kicks") starting at given samples, optionally over a sustained pad chord.
struct KickTrain
{
    double rate = 44100.0;
    std::vector<int> starts;
    float amplitude = 0.8f;
    float frequency = 120.0f;
    float decaySeconds = 0.04f;
    float padLevel = 0.0f; // per pad voice; 0 for silence between kicks

    // Adds the kicks (and the pad) into channels [first, first + 2) of buffer.
    void addTo (juce::AudioBuffer<float>& buffer, int firstChannel = 0) const
    {
        const int n = buffer.getNumSamples();
        const double twoPi = juce::MathConstants<double>::twoPi;
        for (int c = firstChannel; c < firstChannel + 2; ++c)
        {
            float* x = buffer.getWritePointer (c);
            for (int start : starts)
            {
                const int length = (int) (rate * decaySeconds * 8.0);
                for (int i = 0; i < length && start + i < n; ++i)
                {
                    const double t = i / rate;
                    x[start + i] += (float) (amplitude * std::exp (-t / decaySeconds) * std::sin (twoPi * frequency * t));
                }
            }
            if (padLevel > 0.0f)
                for (int i = 0; i < n; ++i)
                    for (double f : { 220.0, 277.18, 329.63, 440.0 })
                        x[i] += (float) (padLevel * std::sin (twoPi * f * i / rate + c));
        }
    }

    juce::AudioBuffer<float> render (int numSamples, int numChannels = 2, int firstChannel = 0) const
    {
        juce::AudioBuffer<float> buffer (numChannels, numSamples);
        buffer.clear();
        addTo (buffer, firstChannel);
        return buffer;
    }

    static std::vector<int> every (int first, int spacing, int count)
    {
        std::vector<int> result;
        for (int k = 0; k < count; ++k)
            result.push_back (first + k * spacing);
        return result;
    }
};
