/*
 * Keeps a changed flag for one wave, raised by its model's changes and lowered when the model's
 * points are rendered into the wave's data.
 */
#include "plugin_state/render/Wave.h"

#include "plugin_state/render/WaveData.h"
#include "plugin_state/render/WaveRenderer.h"
#include "plugin_state/wave/WaveStateModel.h"

Wave::Wave (WaveStateModel& modelToRender, WaveData& target)
    : data (target), model (modelToRender), waveId (modelToRender.getId())
{
    model.addListener (this);
}

// The listener base detaches from the model.
Wave::~Wave() = default;

void Wave::stateChanged (const StateUpdateContext& context, StateModel&)
{
    if (context.changeKind != StateUpdateContext::loadChange)
        changed = true;
}

void Wave::render (float* scratch)
{
    changed = false;

    const WaveRenderPoints points (model.getPoints());

    // Both storages are replaced if either is missing; a flat or empty wave allocates nothing
    // here.
    if (WaveRenderer::needsTable (points) && ! data.hasStorage())
        data.allocateStorage();

    // Without segments the renderer gets null and fills only the table.
    WaveRenderer::render (points, controlPoints, scratch, data.getTable().get(),
                          buildsSegments() ? data.getSegments().get() : nullptr, data.getRenderState());
}
