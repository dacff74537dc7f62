/*
 * Collects a document's waves into a temporary list and renders them during apply, before the
 * document is transmitted.
 */
#include "plugin_state/transmit/TidewellStateTransmitter.h"

#include "plugin_state/document/PluginState.h"
#include "plugin_state/render/WaveCubic.h"
#include "plugin_state/render/WaveList.h"

TidewellStateTransmitter::~TidewellStateTransmitter() = default;

// Model and data are paired by index, so both vectors must grow together. The pointers are
// borrowed from the document, which has to outlive the list.
std::unique_ptr<WaveList> TidewellStateTransmitter::createWaveList (PluginState& document)
{
    std::vector<WaveStateModel*> models;
    std::vector<WaveData*> datas;

    for (int i = 0; i < document.waves.getElements().size(); ++i)
    {
        models.push_back (document.waves.getElement (i));
        datas.push_back (document.waveDatas.getElement (i));
    }

    return WaveCubic::createWaveList (models, datas);
}

void TidewellStateTransmitter::renderLoadedWaves (TransmitTarget&, Result& result)
{
    auto* document = dynamic_cast<PluginState*> (result.state.get());
    if (document == nullptr)
        return;

    // Filled just while empty, so later loads leave the reference waves unchanged.
    if (referenceWaves.empty())
        for (int i = 0; i < document->waves.getElements().size(); ++i)
            if (auto* wave = document->waves.getElement (i))
                referenceWaves.push_back (wave->cloneWithData (wave->getData()));

    auto list = createWaveList (*document);
    // Storage has to be ready before the rendering writes into it.
    list->prepareStorage();
    list->renderChangedWaves();
}
