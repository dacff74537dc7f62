/*
 * Samples a wave's periodic B-spline at whole positions. The curve gives x and y as separate
 * cubics in t over four neighbouring control entries, so getting y at a position means first
 * solving the x cubic for t. buildControlPoints must fill the list before renderTable or valueAt
 * reads it. renderTable sweeps the segments from left to right and uses each solution to start the
 * next, while valueAt finds one segment and solves it directly.
 */
#include "plugin_state/render/WaveSpline.h"

#include <algorithm>
#include <cmath>

namespace WaveSpline
{
namespace
{
constexpr double pi = 3.14159265358979323846;

bool isInUnitInterval (double t) noexcept { return t >= 0.0 && t < 1.0; }

int clampedCount (const WaveControlPoints& list) noexcept
{
    return std::clamp ((int) list.count, 0, WaveControlPoints::capacity);
}

// One segment of the list: control entries j .. j + 3, its x and y
// polynomials in t times 6, in double precision.
struct Segment
{
    // Uniform cubic B-spline basis, kept times 6. Entries 0, 6, 12, 18 give ax3 = ax2 = 0 and ax1
    // = ax0 = 36, so x = 6t + 6 and the segment spans 6 to 12. The caller must ensure that j + 3
    // is a valid entry.
    Segment (const WaveControlPoints& list, int j) noexcept
    {
        for (int k = 0; k < 4; ++k)
        {
            x[k] = (double) list.x[(size_t) (j + k)];
            y[k] = (double) list.y[(size_t) (j + k)];
        }

        ax3 = -x[0] + 3.0 * x[1] - 3.0 * x[2] + x[3];
        ax2 = 3.0 * x[0] - 6.0 * x[1] + 3.0 * x[2];
        ax1 = 3.0 * x[2] - 3.0 * x[0];
        ax0 = x[0] + 4.0 * x[1] + x[2];

        ay3 = -y[0] + 3.0 * y[1] - 3.0 * y[2] + y[3];
        ay2 = 3.0 * y[0] - 6.0 * y[1] + 3.0 * y[2];
        ay1 = 3.0 * y[2] - 3.0 * y[0];
        ay0 = y[0] + 4.0 * y[1] + y[2];
    }

    // A segment of zero length, or one that ends before the cycle starts.
    bool isSkipped() const noexcept { return x[0] == x[3] || x[3] == 0.0; }

    // The last integer position strictly before the segment's end.
    double lastPosition() const noexcept { return std::floor ((x[1] + 4.0 * x[2] + x[3] - 1.0) / 6.0); }

    float valueAt (double t) const noexcept { return (float) ((((ay3 * t + ay2) * t + ay1) * t + ay0) / 6.0); }

    double x[4], y[4];
    double ax3, ax2, ax1, ax0;
    double ay3, ay2, ay1, ay0;
};
} // namespace

void buildControlPoints (WaveControlPoints& list, const WaveRenderPoints& points, int scale) noexcept
{
    const int s = std::clamp (scale, 1, maxScale);
    const int period = WavePoint::maxX * s;
    int count = 0;

    // WaveRenderPoints keeps to maxEntries, which leaves room for the wrap.
    for (const auto& point : points)
        for (int k = 0; k < point.factor && count < WaveRenderPoints::maxEntries; ++k)
        {
            // Three equal entries bring the curve onto the point itself, since (y + 4y + y) / 6 =
            // y.
            list.x[(size_t) count] = s * point.x;
            list.y[(size_t) count] = point.y;
            ++count;
        }

    list.count = count;

    if (count == 0)
        return;

    if (points.size() == 1)
    {
        const float y = points[0].y;

        for (int k = 0; k < 6; ++k)
        {
            list.x[(size_t) k] = k < 3 ? 0 : period;
            list.y[(size_t) k] = y;
        }

        list.count = 6;
        return;
    }

    // Two entries are too few for the general wrap below, which copies three from each end, so the
    // alternating sequence is written out.
    if (count == 2)
    {
        const int x0 = list.x[0], x1 = list.x[1];
        const float y0 = list.y[0], y1 = list.y[1];
        const int xs[8] = { x1 - 2 * period, x0 - period, x1 - period, x0, x1, x0 + period, x1 + period, x0 + 2 * period };

        for (int k = 0; k < 8; ++k)
        {
            list.x[(size_t) k] = xs[k];
            list.y[(size_t) k] = (k % 2 == 0) ? y1 : y0;
        }

        list.count = 8;
        return;
    }

    // Shifting from the back keeps entries from being overwritten before they are moved.
    for (int k = count - 1; k >= 0; --k)
    {
        list.x[(size_t) (k + 3)] = list.x[(size_t) k];
        list.y[(size_t) (k + 3)] = list.y[(size_t) k];
    }

    // Points at 1000, 4000, 7000 with period 8192 get -7192, -4192, -1192 in front and 9192,
    // 12192, 15192 behind, so the segments cover the whole cycle.
    for (int k = 0; k < 3; ++k)
    {
        list.x[(size_t) k] = list.x[(size_t) (count + k)] - period;
        list.y[(size_t) k] = list.y[(size_t) (count + k)];
        list.x[(size_t) (count + 3 + k)] = list.x[(size_t) (3 + k)] + period;
        list.y[(size_t) (count + 3 + k)] = list.y[(size_t) (3 + k)];
    }

    list.count = count + WaveControlPoints::wrapEntries;
}

void renderTable (const WaveControlPoints& list, float* samples, int count) noexcept
{
    const int entries = clampedCount (list);
    int next = 0;

    for (int j = 0; j + 3 < entries && next < count; ++j)
    {
        const Segment segment (list, j);

        if (segment.isSkipped())
            continue;

        // For entries 0, 6, 12, 18 this is floor(71 / 6) = 11; position 12 belongs to the next
        // segment.
        const double end = segment.lastPosition();

        if (end < (double) next)
            continue;

        const int last = (int) std::min ((double) (count - 1), end);
        const auto solver = solveCubic (segment.ax3, segment.ax2, segment.ax1);

        // The coefficients are times 6, so the position is too, and each step to the right lowers
        // the constant term by 6.
        double a0 = segment.ax0 - 6.0 * next;
        double t = solver.exactRoot (a0);
        samples[next] = segment.valueAt (t);

        double step = 0.01;

        for (int position = next + 1; position <= last; ++position)
        {
            a0 -= 6.0;
            // The last advance in t predicts the next one, which leaves Newton's method little to
            // correct.
            const double nextT = solver.followingRoot (a0, t + step);
            step = nextT - t;
            t = nextT;
            samples[position] = segment.valueAt (t);
        }

        next = last + 1;
    }
}

float valueAt (const WaveControlPoints& list, int position) noexcept
{
    const int entries = clampedCount (list);

    if (entries < 4)
        return 0.0f;

    int first = 0;

    while (first < entries && list.x[(size_t) first] < position)
        ++first;

    // Back past a run of equal entries (a hard point), never before the
    // fourth entry, which closes the first segment.
    int start = std::max (3, first - 1);

    while (start > 3 && list.x[(size_t) start] == list.x[(size_t) (start - 1)])
        --start;

    // A segment ends no later than its fourth entry, so any before this start end short of
    // position. The first segment that reaches position is the one that holds it.
    for (int j = start - 3; j + 3 < entries; ++j)
    {
        const Segment segment (list, j);

        if (segment.isSkipped() || segment.lastPosition() < (double) position)
            continue;

        const auto solver = solveCubic (segment.ax3, segment.ax2, segment.ax1);
        return segment.valueAt (solver.exactRoot (segment.ax0 - 6.0 * position));
    }

    return 0.0f;
}

SegmentSolver::SegmentSolver (double a3_, double a2_, double a1_) noexcept
    : a3 (a3_), a2 (a2_), a1 (a1_)
{
    // These values stay the same for a whole segment; each position changes only d. The quadratic
    // and linear branches use none of them.
    if (a3 != 0.0)
    {
        b = a2 / a3;
        c = a1 / a3;
        q = (3.0 * c - b * b) / 9.0;
        r0 = (9.0 * b * c - 2.0 * b * b * b) / 54.0;
    }
}

SegmentSolver solveCubic (double a3, double a2, double a1) noexcept
{
    return SegmentSolver (a3, a2, a1);
}

double SegmentSolver::exactRoot (double a0) const noexcept
{
    if (a3 != 0.0)
    {
        const double d = a0 / a3;
        // d is 0 when the position is exactly the segment's start, where t is 0 without rounding.
        return d == 0.0 ? 0.0 : cardano (d);
    }

    if (a2 != 0.0)
        return quadraticRoot (a0);

    // All four entries equal: a skipped segment, never solved by the renderer.
    return a1 != 0.0 ? -a0 / a1 : 0.0;
}

double SegmentSolver::followingRoot (double a0, double startT) const noexcept
{
    if (a3 != 0.0)
    {
        const double d = a0 / a3;
        return d == 0.0 ? 0.0 : newton (d, startT);
    }

    if (std::abs (a2) >= 1e-8)
        return quadraticRoot (a0);

    return a1 != 0.0 ? -a0 / a1 : 0.0;
}

double SegmentSolver::cardano (double d) const noexcept
{
    const double r = r0 - d / 2.0;
    const double discriminant = r * r + q * q * q;
    const double shift = b / 3.0;

    // One real root. Entries 0, 0, 0, 60 at position 9 give d = -0.9, r = 0.45 and t = cbrt(0.9),
    // about 0.965.
    if (discriminant > 0.0)
    {
        const double root = std::sqrt (discriminant);
        return std::cbrt (r + root) + std::cbrt (r - root) - shift;
    }

    if (discriminant < 0.0)
    {
        // Three real roots. Rounding can take the ratio a hair beyond +-1,
        // where acos would give NaN.
        const double ratio = std::clamp (r / std::sqrt (-q * q * q), -1.0, 1.0);
        const double theta = std::acos (ratio) / 3.0;
        const double m = 2.0 * std::sqrt (-q);

        const double t0 = m * std::cos (theta) - shift;

        // Only a root from 0 up to but not including 1 belongs to this segment; the last candidate
        // is returned untested.
        if (isInUnitInterval (t0))
            return t0;

        const double t1 = m * std::cos (theta + 2.0 * pi / 3.0) - shift;

        if (isInUnitInterval (t1))
            return t1;

        return m * std::cos (theta + 4.0 * pi / 3.0) - shift;
    }

    const double t = 2.0 * std::cbrt (r) - shift;
    return isInUnitInterval (t) ? t : -std::cbrt (r) - shift;
}

// Solves the case without a cubic term. Entries 0, 0, 6, 18 at position 4 have a2 = a1 = 18 and a0
// = -18, so half is 0.5, root about 1.118 and t about 0.618.
double SegmentSolver::quadraticRoot (double a0) const noexcept
{
    const double half = a1 / (2.0 * a2);
    // No real root means the position lies outside the segment; the vertex is
    // the nearest the parabola comes.
    const double root = std::sqrt (std::max (0.0, a1 * a1 / (4.0 * a2 * a2) - a0 / a2));
    const double t = root - half;
    return isInUnitInterval (t) ? t : -root - half;
}

double SegmentSolver::newton (double d, double startT) const noexcept
{
    double t = startT;

    for (int iteration = 0; iteration < 32; ++iteration)
    {
        const double f = ((t + b) * t + c) * t + d;
        const double slope = (3.0 * t + 2.0 * b) * t + c;

        // Dividing by a slope near zero would throw t far off, so it is nudged forward instead; a
        // nudge also uses up one of the 32 iterations.
        if (std::abs (slope) < 1e-5)
        {
            t += 0.001;
            continue;
        }

        const double change = f / slope;
        t -= change;

        if (std::abs (change) < 1e-4)
            break;
    }

    return t;
}
} // namespace WaveSpline
