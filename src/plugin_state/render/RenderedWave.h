#pragma once

#include "plugin_state/render/CubicSegment.h"
#include "plugin_state/render/WaveOctavesStorage.h"
#include "plugin_state/render/WaveRenderer.h"

#include <memory>

// The rendered form of one wave as the oscillator reads it: what the renderer
// leaves (flat or varying, constant, seam value) and the shared sample and
// segment tables. The document's rendered waves carry exactly this. Rendered
// where storage may be allocated (the message thread, or prepare); read on the audio thread.
struct RenderedWave
{
    WaveRenderer::State state;
    std::shared_ptr<WaveOctavesStorage<float>> table;
    std::shared_ptr<WaveOctavesStorage<Math::CubicSegment>> segments;

    bool hasTable() const noexcept { return state.hasTable && table != nullptr && segments != nullptr; }

    // Renders the points (WavePoint values or pointers to them), allocating
    // the tables the first time a varying wave needs them.
    template <typename PointRange>
    void render (const PointRange& points)
    {
        const WaveRenderPoints renderPoints (points);
        if (WaveRenderer::needsTable (renderPoints) && (table == nullptr || segments == nullptr))
        {
            table = std::make_shared<WaveOctavesStorage<float>>();
            segments = std::make_shared<WaveOctavesStorage<Math::CubicSegment>>();
        }

        WaveControlPoints controlPoints;
        auto scratch = std::make_unique<WaveOctavesStorage<float>>();
        WaveRenderer::render (renderPoints, controlPoints, scratch->data(), table.get(), segments.get(), state);
    }
};
