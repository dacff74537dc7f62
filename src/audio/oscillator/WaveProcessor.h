#pragma once

#include "audio/oscillator/AbstractWaveProcessor.h"
#include "audio/processor/AudioNode.h"

#include <memory>

class WaveList;

// The product's wave processor: owns the wave list over the audio document's
// 16 waves and their rendered data, prepared (storages allocated and the
// start document rendered) when the audio processors are set up, and
// re-renders the waves that changed at the start of every block. Audio domain; refresh runs on the audio thread and
// allocates nothing.
class WaveProcessor : public AudioNode, public AbstractWaveProcessor
{
public:
    static constexpr int numWaves = 16;

    // The audio domain's "PluginStateBase" must be filled; without it the
    // processor holds no waves and every look-up answers none.
    explicit WaveProcessor (const ServiceProvider& provider);
    ~WaveProcessor() override;

    void refresh() override;
    WaveCubic* findWave (juce::int32 modelId) override;
    WaveCubic* waveAt (int index) override;

private:
    std::unique_ptr<WaveList> waves;

    JUCE_DECLARE_NON_COPYABLE (WaveProcessor)
};
