/*
 * Collects a wave's points into a fixed array, clamped, counted by the control entries they need
 * and put in order of x.
 */
#include "plugin_state/render/WaveRenderPoints.h"

#include <algorithm>
#include <cmath>

WavePoint WaveRenderPoints::sanitised (const WavePoint& point) noexcept
{
    WavePoint result;
    result.x = std::clamp (point.x, WavePoint::minX, WavePoint::maxX);
    // NaN is tested apart because clamp would return it unchanged.
    result.y = std::isnan (point.y) ? 0.0f : std::clamp (point.y, WavePoint::minY, WavePoint::maxY);
    result.factor = std::clamp (point.factor, WavePoint::minFactor, WavePoint::maxFactor);
    return result;
}

bool WaveRenderPoints::add (const WavePoint& point) noexcept
{
    const auto clean = sanitised (point);

    // The limit is 39 - 6 = 33 entries: eleven points of factor 3 fit exactly, and a twelfth is
    // refused.
    if (numEntries + clean.factor > maxEntries)
        return false;

    points[(size_t) numPoints++] = clean;
    numEntries += clean.factor;
    return true;
}

void WaveRenderPoints::sortByPosition() noexcept
{
    // Insertion sort: stable and allocation-free (std::stable_sort may take a
    // buffer from the heap), and the list is short and nearly always sorted.
    for (int i = 1; i < numPoints; ++i)
    {
        const auto moving = points[(size_t) i];
        int j = i;

        for (; j > 0 && moving.x < points[(size_t) (j - 1)].x; --j)
            points[(size_t) j] = points[(size_t) (j - 1)];

        points[(size_t) j] = moving;
    }
}

bool WaveRenderPoints::hasVariation() const noexcept
{
    // Comparing with the first point is enough: if all equal it, they equal each other.
    for (int i = 1; i < numPoints; ++i)
        if (points[(size_t) i].y != points[0].y)
            return true;

    return false;
}
