#pragma once

#include "plugin_state/render/WaveControlPoints.h"
#include "plugin_state/wave/WavePoint.h"

#include <array>
#include <cstddef>

// The points of a wave as the renderer uses them: sorted by x (equal x keep
// their given order), each field brought into its range (x to 0..8192, factor
// to 1..3, y to -1..1 with NaN read as 0), and no more points than the control
// list can hold. Waves are validated where they enter the document, so for
// every wave the document can hold this is the wave's own points; the limits
// only keep a wave that slipped past validation from overflowing the control
// list, an integer or the samples. A stack value built from the point list by
// whoever renders, on that thread; it allocates nothing.
class WaveRenderPoints
{
public:
    // The control entries left once the wrap-around entries are reserved.
    static constexpr int maxEntries = WaveControlPoints::capacity - WaveControlPoints::wrapEntries;

    WaveRenderPoints() noexcept = default;

    // Takes the points in the order given, as WavePoint values or as pointers
    // to them (the wave model's shared points), and stops at the first point
    // whose entries would no longer fit.
    template <typename PointRange>
    explicit WaveRenderPoints (const PointRange& range) noexcept
    {
        for (const auto& element : range)
            if (! add (pointOf (element)))
                break;

        sortByPosition();
    }

    int size() const noexcept { return numPoints; }
    bool isEmpty() const noexcept { return numPoints == 0; }
    const WavePoint& operator[] (int index) const noexcept { return points[(size_t) index]; }
    const WavePoint* begin() const noexcept { return points.data(); }
    const WavePoint* end() const noexcept { return points.data() + numPoints; }

    // The number of control entries the points make before wrap-around.
    int entryCount() const noexcept { return numEntries; }

    // Some point's level differs from the first (lowest x) point's level.
    bool hasVariation() const noexcept;

private:
    // A point brought into the ranges above.
    static WavePoint sanitised (const WavePoint& point) noexcept;

    static const WavePoint& pointOf (const WavePoint& point) noexcept { return point; }

    template <typename PointPointer>
    static const WavePoint& pointOf (const PointPointer& point) noexcept
    {
        return *point;
    }

    bool add (const WavePoint& point) noexcept;
    void sortByPosition() noexcept;

    std::array<WavePoint, (size_t) maxEntries> points {};
    int numPoints = 0;
    int numEntries = 0;
};
