#pragma once

#include "plugin_state/render/CubicSegment.h"
#include "plugin_state/render/WaveControlPoints.h"
#include "plugin_state/render/WaveOctavesStorage.h"
#include "plugin_state/render/WaveRenderPoints.h"

// Renders one wave's points into the form the oscillator reads: the sample
// table and its cubic segments for a varying wave, or a single constant for an
// empty or flat wave, plus the value used at the cycle's seam. The wave list's
// renderers call it with the storages of the wave's rendered data; it only
// writes what it is given and allocates nothing, so it runs on the audio
// thread for the live document and on the message thread for loads.
namespace WaveRenderer
{
constexpr int tableSize = WaveOctavesStorage<float>::size;

// What a render leaves besides the tables; the rendered data keeps these.
struct State
{
    bool hasTable = false;      // table and segments hold a render of a varying wave
    float constantValue = 0.0f; // the wave's value when it has no table
    float seamValue = 0.0f;     // the value at the cycle's seam
    float firstSample = 0.0f;   // samples 0 and 8191 of the last table render
    float lastSample = 0.0f;
    int endMode = 2;            // the one-shot end rule the oscillator applies; always 2
};

enum class Outcome
{
    constant,      // empty or flat wave: no table, the tables were not touched
    table,         // scratch, table and segments rewritten, hasTable set
    missingStorage // a varying wave but no table given: nothing changed
};

// Whether the wave needs a table (it varies), so that the caller can allocate
// the storages first where that is allowed.
bool needsTable (const WaveRenderPoints& points) noexcept;

// Renders points into state. A varying wave goes through controlPoints and
// scratch (tableSize floats) into table and, when given, segments; an empty or
// flat wave only changes the constant, hasTable and the seam value (the first
// and last sample keep those of the last table render).
Outcome render (const WaveRenderPoints& points,
                WaveControlPoints& controlPoints,
                float* scratch,
                WaveOctavesStorage<float>* table,
                WaveOctavesStorage<Math::CubicSegment>* segments,
                State& state) noexcept;

// The same for a point list as the wave model holds it.
template <typename PointRange>
Outcome render (const PointRange& points,
                WaveControlPoints& controlPoints,
                float* scratch,
                WaveOctavesStorage<float>* table,
                WaveOctavesStorage<Math::CubicSegment>* segments,
                State& state) noexcept
{
    return render (WaveRenderPoints (points), controlPoints, scratch, table, segments, state);
}

// The seam value: the level of the leftmost hard point among the trailing
// points beyond 8190, else of the first hard point among the leading points
// at 0, else the last sample of a varying wave or the constant of a flat one.
float seamValue (const WaveRenderPoints& points, bool hasTable, float lastSample, float constantValue) noexcept;

// Periodic Catmull-Rom segments through count samples (neighbours wrap).
void buildSegments (const float* samples, Math::CubicSegment* segments, int count) noexcept;
} // namespace WaveRenderer
