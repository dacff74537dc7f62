/*
 * Chooses between a constant and a sampled table for a wave and fills in the state that goes with
 * the choice. A varying wave's control list is rendered into scratch, copied to the table and, if
 * asked for, turned into segments. The seam value comes last, since it may fall back on the last
 * sample or constant just stored.
 */
#include "plugin_state/render/WaveRenderer.h"

#include "plugin_state/render/WaveSpline.h"

#include <algorithm>

namespace WaveRenderer
{
bool needsTable (const WaveRenderPoints& points) noexcept
{
    return points.hasVariation();
}

Outcome render (const WaveRenderPoints& points,
                WaveControlPoints& controlPoints,
                float* scratch,
                WaveOctavesStorage<float>* table,
                WaveOctavesStorage<Math::CubicSegment>* segments,
                State& state) noexcept
{
    if (points.isEmpty() || ! points.hasVariation())
    {
        state.constantValue = points.isEmpty() ? 0.0f : points[0].y;
        state.hasTable = false;
        state.seamValue = seamValue (points, false, state.lastSample, state.constantValue);
        return Outcome::constant;
    }

    // Returns before state is touched, so the previous render's results stay in force.
    if (table == nullptr || scratch == nullptr)
        return Outcome::missingStorage;

    WaveSpline::buildControlPoints (controlPoints, points, 1);
    WaveSpline::renderTable (controlPoints, scratch, tableSize);

    state.hasTable = true;
    state.firstSample = scratch[0];
    state.lastSample = scratch[tableSize - 1];

    std::copy (scratch, scratch + tableSize, table->data());

    if (segments != nullptr)
        buildSegments (table->data(), segments->data(), tableSize);

    state.seamValue = seamValue (points, true, state.lastSample, state.constantValue);
    return Outcome::table;
}

float seamValue (const WaveRenderPoints& points, bool hasTable, float lastSample, float constantValue) noexcept
{
    if (points.isEmpty())
        return 0.0f;

    // The trailing points lie just before the cycle's end; the leftmost hard
    // one among them pins the seam.
    int firstTrailing = points.size();

    // With positions up to 8192 this takes in points at 8191 and 8192.
    while (firstTrailing > 0 && points[firstTrailing - 1].x > WavePoint::maxX - 2)
        --firstTrailing;

    // A soft point at 8191 followed by a hard one at 8192 with y 0.5 gives 0.5.
    for (int i = firstTrailing; i < points.size(); ++i)
        if (points[i].factor == WavePoint::maxFactor)
            return points[i].y;

    for (int i = 0; i < points.size() && points[i].x <= WavePoint::minX; ++i)
        if (points[i].factor == WavePoint::maxFactor)
            return points[i].y;

    return hasTable ? lastSample : constantValue;
}

void buildSegments (const float* samples, Math::CubicSegment* segments, int count) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        // Adding count before the modulo keeps the index from going negative: for i = 0 and 8192
        // samples it is 8191.
        const double before = samples[(i + count - 1) % count];
        const double p0 = samples[i];
        const double p1 = samples[(i + 1) % count];
        const double p2 = samples[(i + 2) % count];

        auto& segment = segments[i];
        // As a cubic in t, each piece runs from p0 at t = 0 to p1 at t = 1. Samples 0, 0, 1, 0
        // give a = -1.5, b = 2, c = 0.5, d = 0, which add up to 1, the value of p1.
        segment.a = (float) (1.5 * (p0 - p1) + 0.5 * (p2 - before));
        segment.b = (float) (2.0 * p1 + before - 2.5 * p0 - 0.5 * p2);
        segment.c = (float) (0.5 * (p1 - before));
        segment.d = (float) p0;
    }
}
} // namespace WaveRenderer
