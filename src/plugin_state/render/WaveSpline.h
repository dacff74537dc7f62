#pragma once

#include "plugin_state/render/WaveControlPoints.h"
#include "plugin_state/render/WaveRenderPoints.h"

// The uniform cubic B-spline of a wave over one cycle: building its control
// list from the wave's points, rendering it at every integer position, and
// evaluating it at one position. Pure functions on caller-owned storage; they
// allocate nothing and run on whichever thread renders (the audio thread for
// the live document, the message thread for loads and the editor's drawing).
namespace WaveSpline
{
// Scales above this would take the wrap-around positions (up to three
// periods of 8192 * scale) beyond 32 bits; the product renders at scale 1.
constexpr int maxScale = 65536;

// Fills the list from the points, positions multiplied by scale: each point
// repeated by its hardness, then the periodic wrap-around entries.
void buildControlPoints (WaveControlPoints& list, const WaveRenderPoints& points, int scale) noexcept;

// The same for a point list as the wave model holds it (WavePoint values or
// pointers to them, sorted by x).
template <typename PointRange>
void buildControlPoints (WaveControlPoints& list, const PointRange& points, int scale) noexcept
{
    buildControlPoints (list, WaveRenderPoints (points), scale);
}

// Writes samples[0 .. count - 1], the curve at positions 0 .. count - 1.
void renderTable (const WaveControlPoints& list, float* samples, int count) noexcept;

// The curve at one integer position; 0 when no segment reaches it.
float valueAt (const WaveControlPoints& list, int position) noexcept;

// The root finder of one segment: solves a3 t^3 + a2 t^2 + a1 t + a0 = 0 for
// the segment's parameter t in [0, 1), where the a's are the segment's x
// polynomial times 6 and a0 already holds minus 6 times the position.
class SegmentSolver
{
public:
    SegmentSolver (double a3, double a2, double a1) noexcept;

    // The closed-form root (Cardano and Viete, or the quadratic or linear
    // formula), used for the first sample of a segment and by valueAt.
    double exactRoot (double a0) const noexcept;

    // The root for the next sample from the previous one: Newton steps on the
    // normalised cubic from startT, or the quadratic or linear formula.
    double followingRoot (double a0, double startT) const noexcept;

    bool isCubic() const noexcept { return a3 != 0.0; }

private:
    double cardano (double d) const noexcept;
    double quadraticRoot (double a0) const noexcept;
    double newton (double d, double startT) const noexcept;

    double a3, a2, a1;
    double b = 0.0, c = 0.0;  // the cubic normalised by a3
    double q = 0.0, r0 = 0.0; // Cardano's Q and the part of R that does not depend on d
};

// Prepares the root finding of one segment.
SegmentSolver solveCubic (double a3, double a2, double a1) noexcept;
} // namespace WaveSpline
