#include "audio/oscillator/WaveProcessor.h"

#include "plugin_state/document/PluginState.h"
#include "plugin_state/render/WaveCubic.h"
#include "plugin_state/render/WaveList.h"

WaveProcessor::WaveProcessor (const ServiceProvider& provider) : AudioNode (provider)
{
    auto* document = dynamic_cast<PluginState*> (provider.getService<PluginStateBase> (ServiceDomain::audio));

    if (document == nullptr)
        return;

    std::vector<WaveStateModel*> models;
    std::vector<WaveData*> datas;

    for (int i = 0; i < numWaves; ++i)
    {
        models.push_back (document->waves.getElement (i));
        datas.push_back (document->waveDatas.getElement (i));
    }

    waves = WaveCubic::createWaveList (models, datas);
    waves->prepareStorage();

    // The start document arrives rendered, as loaded ones do: the first
    // block finds nothing to render.
    waves->renderChangedWaves();
}

WaveProcessor::~WaveProcessor() = default;

void WaveProcessor::refresh()
{
    if (waves != nullptr)
        waves->renderChangedWaves();
}

// Every wave of the list is a WaveCubic: createWaveList makes them.
WaveCubic* WaveProcessor::findWave (juce::int32 modelId)
{
    return waves != nullptr ? static_cast<WaveCubic*> (waves->findWave (modelId)) : nullptr;
}

WaveCubic* WaveProcessor::waveAt (int index)
{
    return waves != nullptr ? static_cast<WaveCubic*> (waves->getWave (index)) : nullptr;
}
