#pragma once

#include "audio/AbstractWaveProcessor.h"
#include "audio/AudioNode.h"

// The product's wave processor. It will own the list of the document's 16
// rendered waves; until the wave list exists it holds none, refresh has
// nothing to render and every look-up answers none. Audio domain.
class WaveProcessor : public AudioNode, public AbstractWaveProcessor
{
public:
    explicit WaveProcessor (const ServiceProvider& provider) : AudioNode (provider) {}

    void refresh() override {}
    WaveCubic* findWave (juce::int32) override { return nullptr; }
    WaveCubic* waveAt (int) override { return nullptr; }

    static constexpr int numWaves = 16;

private:
    JUCE_DECLARE_NON_COPYABLE (WaveProcessor)
};
