/*
 * Owns a set of wave renderers and runs those marked changed, one after another, through a single
 * scratch table. Waves are reached by position or by id. Call prepareStorage first where rendering
 * must not allocate.
 */
#include "plugin_state/render/WaveList.h"

#include "plugin_state/render/WaveCubic.h"
#include "plugin_state/render/WaveData.h"
#include "plugin_state/render/WaveRenderer.h"

WaveList::WaveList() : scratchTable ((size_t) WaveRenderer::tableSize, 0.0f)
{
    byId.rehash (8);
    byId.max_load_factor (1.0f);
}

WaveList::~WaveList()
{
    clear();
}

void WaveList::add (std::unique_ptr<Wave> wave)
{
    if (wave == nullptr)
        return;

    // With a repeated id the later wave wins the lookup, while both stay in the list and get
    // rendered.
    byId[wave->getWaveId()] = wave.get();
    waves.push_back (std::move (wave));
}

void WaveList::prepareStorage()
{
    for (auto& wave : waves)
        wave->getData().allocateStorage();
}

void WaveList::renderChangedWaves()
{
    for (auto& wave : waves)
        if (wave->isChanged())
            wave->render (scratchTable.data());
}

void WaveList::clear()
{
    // The lookup holds plain pointers, so it is emptied before their owners go.
    byId.clear();

    while (! waves.empty())
        waves.pop_back();
}

Wave* WaveList::getWave (int index) const
{
    return index >= 0 && index < (int) waves.size() ? waves[(size_t) index].get() : nullptr;
}

Wave* WaveList::findWave (int32_t waveId) const
{
    auto it = byId.find (waveId);
    return it != byId.end() ? it->second : nullptr;
}

std::unique_ptr<WaveList> WaveCubic::createWaveList (const std::vector<WaveStateModel*>& models,
                                                    const std::vector<WaveData*>& datas)
{
    auto list = std::make_unique<WaveList>();

    // Pairs go by index up to the shorter vector; a pair with a null is left out, which moves
    // later waves down.
    for (size_t i = 0; i < std::min (models.size(), datas.size()); ++i)
        if (models[i] != nullptr && datas[i] != nullptr)
            list->add (std::make_unique<WaveCubic> (*models[i], *datas[i]));

    return list;
}
