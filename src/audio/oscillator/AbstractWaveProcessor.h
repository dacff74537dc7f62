#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

class WaveCubic;

// Keeps the rendered wave tables current for the audio side. Audio domain;
// refreshed at the start of every block on the audio thread, and on the
// message thread under the callback lock while no blocks arrive.
class AbstractWaveProcessor : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::abstractWaveProcessor(); }

    ~AbstractWaveProcessor() override = default;

    // Re-renders the waves whose state changed since the last call.
    virtual void refresh() = 0;
    // The wave whose model has this id, or none.
    virtual WaveCubic* findWave (juce::int32 modelId) = 0;
    // The wave at index 0..15, or none outside that range.
    virtual WaveCubic* waveAt (int index) = 0;
};
