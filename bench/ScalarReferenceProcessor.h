#pragma once

#include "EngineScenarios.h"
#include "plugin_state/wave/FactoryWaves.h"
#include "plugin_state/render/RenderedWave.h"
#include "support/PlainProcessor.h"

#include <cmath>

// The engine's gain formulas written as one plain loop per block, for the
// figures to be read against: the tempo-synced phase, the cubic segment of
// the factory's first wave (the default used wave), gain = (w / 2 - 1/2) *
// mix + 1 and, in band mode, the one-pole crossover, all per sample and per
// channel, with no ports, pieces, specialised kernels, smoothers or look-ahead.
// It renders the wave at construction; processBlock runs on the host's audio
// thread.
class ScalarReferenceProcessor : public PlainProcessor
{
public:
    // The document's starting values: loop 1/4, full mix, crossover at 320 Hz.
    static constexpr double beatsPerLoop = 1.0;
    static constexpr float mix = 1.0f;
    static constexpr float bandFrequency = 0.5f;

    explicit ScalarReferenceProcessor (const EngineScenarios::BandMode& modeToUse) : mode (modeToUse)
    {
        wave.render (FactoryWaves::getBuiltIn().front().points);
    }

    // False if the wave rendered flat, which the loop cannot play.
    bool hasWave() const noexcept { return wave.hasTable(); }

    void prepareToPlay (double newSampleRate, int) override
    {
        sampleRate = newSampleRate;
        const float fc = 20.0f * std::exp2 (8.0f * bandFrequency);
        const float g = std::tan (3.1415927f * std::min (0.4999f, fc / (float) sampleRate));
        crossover = g / (g + 1.0f);
        filterState[0] = filterState[1] = 0.0f;
    }

    using juce::AudioProcessor::processBlock;

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        const juce::ScopedNoDenormals noDenormals;
        const auto position = getPlayHead() != nullptr ? getPlayHead()->getPosition() : juce::Optional<juce::AudioPlayHead::PositionInfo>();
        const double bpm = position ? position->getBpm().orFallback (120.0) : 120.0;
        const double ppq = position ? position->getPpqPosition().orFallback (0.0) : 0.0;

        const double increment = bpm / (beatsPerLoop * 60.0) / sampleRate * tableSize;
        double tablePosition = (ppq / beatsPerLoop - std::floor (ppq / beatsPerLoop) + 32.0) * tableSize;
        const Math::CubicSegment* segments = wave.segments->data();
        float* channels[2] = { buffer.getWritePointer (0), buffer.getWritePointer (1) };

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto index = (int) tablePosition;
            const float w = segments[index & (tableSize - 1)].valueAt ((float) (tablePosition - index));
            const float gain = (w * 0.5f - 0.5f) * mix + 1.0f;
            tablePosition += increment;

            for (int c = 0; c < 2; ++c)
            {
                const float x = channels[c][i];
                if (! mode.on)
                {
                    channels[c][i] = gain * x;
                    continue;
                }
                float& s = filterState[c];
                const float v = (x - s) * crossover;
                const float low = s + v;
                s = low + v;
                channels[c][i] = mode.solo ? low * gain : (x - low) + low * gain;
            }
        }
    }

private:
    static constexpr int tableSize = WaveOctavesStorage<float>::size;

    EngineScenarios::BandMode mode;
    RenderedWave wave;
    double sampleRate = EngineScenarios::sampleRate;
    float crossover = 0.0f;
    float filterState[2] {};
};
