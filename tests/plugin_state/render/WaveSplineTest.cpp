#include "plugin_state/render/WaveSpline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int cycle = 8192;

// A plain evaluator of the same periodic uniform cubic B-spline, written
// without the renderer's control list or root finding: the points repeated by
// hardness and extended periodically, each segment evaluated through the
// B-spline basis and x(t) inverted by bisection, all in double precision.
class ReferenceSpline
{
public:
    explicit ReferenceSpline (std::vector<WavePoint> points)
    {
        std::stable_sort (points.begin(), points.end(), [] (const WavePoint& a, const WavePoint& b) { return a.x < b.x; });

        for (const auto& p : points)
            for (int k = 0; k < p.factor; ++k)
            {
                xs.push_back (p.x);
                ys.push_back (p.y);
            }
    }

    double valueAt (double position) const
    {
        const auto n = (long) xs.size();

        for (long k = -3; k < n + 3; ++k)
        {
            double cx[4], cy[4];

            for (long i = 0; i < 4; ++i)
            {
                const long e = k + i;
                const long wraps = (long) std::floor ((double) e / (double) n);
                cx[i] = xs[(size_t) (e - wraps * n)] + (double) (wraps * cycle);
                cy[i] = ys[(size_t) (e - wraps * n)];
            }

            const double start = evaluate (cx, 0.0), end = evaluate (cx, 1.0);

            if (! (position >= start && position < end))
                continue;

            double low = 0.0, high = 1.0;

            for (int step = 0; step < 80; ++step)
            {
                const double mid = 0.5 * (low + high);
                (evaluate (cx, mid) <= position ? low : high) = mid;
            }

            return evaluate (cy, 0.5 * (low + high));
        }

        return std::numeric_limits<double>::quiet_NaN();
    }

private:
    static double evaluate (const double* c, double t)
    {
        const double u = 1.0 - t;
        return (u * u * u * c[0] + (3.0 * t * t * t - 6.0 * t * t + 4.0) * c[1]
                + (-3.0 * t * t * t + 3.0 * t * t + 3.0 * t + 1.0) * c[2] + t * t * t * c[3])
               / 6.0;
    }

    std::vector<double> xs, ys;
};

std::vector<WavePoint> randomWave (std::mt19937& rng)
{
    std::uniform_int_distribution<int> count (2, 10), position (0, cycle), hardness (1, 3), pick (0, 9);
    std::uniform_real_distribution<float> level (-1.0f, 1.0f);

    std::vector<WavePoint> points;
    const int n = count (rng);

    for (int i = 0; i < n; ++i)
    {
        WavePoint p { position (rng), level (rng), hardness (rng) };

        // Now and then a point on the cycle's ends or on a neighbour's x.
        if (pick (rng) == 0)
            p.x = (pick (rng) < 5) ? 0 : cycle;
        else if (pick (rng) == 0 && ! points.empty())
            p.x = points.back().x;

        points.push_back (p);
    }

    std::stable_sort (points.begin(), points.end(), [] (const WavePoint& a, const WavePoint& b) { return a.x < b.x; });
    return points;
}

// Where two points share an x the curve jumps: at that position it runs
// vertically and any level of the jump lies on it, so no two evaluators need
// agree there.
bool onSharedPosition (const std::vector<WavePoint>& sorted, int position)
{
    for (size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i].x == sorted[i - 1].x && std::abs (sorted[i].x - position) <= 1)
            return true;

    return false;
}

std::vector<float> render (const std::vector<WavePoint>& points)
{
    WaveControlPoints list;
    WaveSpline::buildControlPoints (list, points, 1);
    std::vector<float> table ((size_t) cycle, std::numeric_limits<float>::quiet_NaN());
    WaveSpline::renderTable (list, table.data(), cycle);
    return table;
}

std::vector<int> xsOf (const WaveControlPoints& list)
{
    return { list.x.begin(), list.x.begin() + list.count };
}

std::vector<float> ysOf (const WaveControlPoints& list)
{
    return { list.y.begin(), list.y.begin() + list.count };
}
} // namespace

TEST (WaveSpline, controlListRepeatsHardPointsAndWrapsOneCycleEachWay)
{
    struct Case
    {
        const char* name;
        std::vector<WavePoint> points;
        std::vector<int> xs;
        std::vector<float> ys;
    };

    const Case cases[] = {
        { "empty", {}, {}, {} },
        { "one hard point", { { 3000, 0.5f, 3 } }, { 0, 0, 0, cycle, cycle, cycle }, { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f } },
        { "two soft points",
          { { 1000, -0.5f, 1 }, { 5000, 0.25f, 1 } },
          { 5000 - 2 * cycle, 1000 - cycle, 5000 - cycle, 1000, 5000, 1000 + cycle, 5000 + cycle, 1000 + 2 * cycle },
          { 0.25f, -0.5f, 0.25f, -0.5f, 0.25f, -0.5f, 0.25f, -0.5f } },
        { "soft and medium",
          { { 100, 1.0f, 1 }, { 6000, -1.0f, 2 } },
          { 100 - cycle, 6000 - cycle, 6000 - cycle, 100, 6000, 6000, 100 + cycle, 6000 + cycle, 6000 + cycle },
          { 1.0f, -1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, -1.0f, -1.0f } },
        { "hard point in the middle",
          { { 0, 0.0f, 1 }, { 4096, 1.0f, 3 }, { 8000, 0.5f, 1 } },
          { 4096 - cycle, 4096 - cycle, 8000 - cycle, 0, 4096, 4096, 4096, 8000, 0 + cycle, 4096 + cycle, 4096 + cycle },
          { 1.0f, 1.0f, 0.5f, 0.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.0f, 1.0f, 1.0f } },
    };

    for (const auto& c : cases)
    {
        WaveControlPoints list;
        list.count = 17; // left over from an earlier wave
        WaveSpline::buildControlPoints (list, c.points, 1);
        EXPECT_EQ (xsOf (list), c.xs) << c.name;
        EXPECT_EQ (ysOf (list), c.ys) << c.name;
    }
}

TEST (WaveSpline, pointsFromTheWaveModelBuildTheSameList)
{
    const std::vector<WavePoint> values { { 0, -1.0f, 3 }, { 2000, 0.5f, 1 }, { 7000, 0.25f, 2 } };
    std::vector<std::shared_ptr<const WavePoint>> shared;

    for (const auto& p : values)
        shared.push_back (std::make_shared<const WavePoint> (p));

    WaveControlPoints fromValues, fromShared;
    WaveSpline::buildControlPoints (fromValues, values, 1);
    WaveSpline::buildControlPoints (fromShared, shared, 1);

    EXPECT_EQ (xsOf (fromShared), xsOf (fromValues));
    EXPECT_EQ (ysOf (fromShared), ysOf (fromValues));
}

TEST (WaveSpline, twoSoftPointsRenderTheKnownCurve)
{
    const auto table = render ({ { 0, -1.0f, 1 }, { 4096, 1.0f, 1 } });

    // x runs linearly in t here, so t = position / 4096 within each segment
    // and the values are the uniform B-spline's: y(t) = (-8t^3 + 12t^2 - 2) / 6.
    struct Case
    {
        int position;
        double value;
    };

    const Case cases[] = { { 0, -1.0 / 3.0 },      { 4096, 1.0 / 3.0 },    { 2048, 0.0 },
                           { 6144, 0.0 },          { 1024, -11.0 / 48.0 }, { 3072, 11.0 / 48.0 },
                           { 5120, 11.0 / 48.0 } };

    for (const auto& c : cases)
        EXPECT_EQ (table[(size_t) c.position], (float) c.value) << "position " << c.position;

    const ReferenceSpline reference ({ { 0, -1.0f, 1 }, { 4096, 1.0f, 1 } });
    EXPECT_NEAR (table[8191], reference.valueAt (8191.0), 1e-7);
}

// Every sample is stored in single precision: rounding alone costs up to 3e-8
// (half a step of a float in 0.5..1). The samples after a segment's first come
// from Newton steps that stop once a step is below 1e-4 in t; they converge
// quadratically, and where x(t) flattens next to a hard point y(t) flattens
// with it, so what the solver adds stays below the rounding. One float step at
// 1.0 (2^-23, two steps in 0.5..1) is the bound.
TEST (WaveSpline, renderedTableFollowsTheCurveForRandomWaves)
{
    constexpr double tolerance = 1.0 / (1 << 23);
    std::mt19937 rng (20261221);

    for (int wave = 0; wave < 120; ++wave)
    {
        const auto points = randomWave (rng);
        const auto table = render (points);
        const ReferenceSpline reference (points);

        WaveControlPoints list;
        WaveSpline::buildControlPoints (list, points, 1);

        double worst = 0.0;
        int worstAt = 0;

        for (int position = 0; position < cycle; ++position)
        {
            const double error = std::abs ((double) table[(size_t) position] - reference.valueAt (position));

            if (! (error <= worst) && ! onSharedPosition (points, position)) // NaN counts as worst
            {
                worst = error;
                worstAt = position;
            }
        }

        ASSERT_LE (worst, tolerance) << "wave " << wave << " at position " << worstAt;

        for (int position = 0; position < cycle; position += 97)
        {
            if (! onSharedPosition (points, position))
            {
                ASSERT_NEAR (WaveSpline::valueAt (list, position), reference.valueAt (position), tolerance)
                    << "wave " << wave << " at position " << position;
            }
        }

        // Also across a jump the levels stay those of the points.
        ASSERT_TRUE (std::all_of (table.begin(), table.end(), [] (float v) { return v >= -1.0f && v <= 1.0f; }))
            << "wave " << wave;
    }
}

TEST (WaveSpline, hardPointIsPassedThroughWithACorner)
{
    const std::vector<WavePoint> points { { 0, -0.5f, 1 }, { 3000, 0.75f, 3 }, { 6000, -0.25f, 1 } };
    const auto table = render (points);

    EXPECT_FLOAT_EQ (table[3000], 0.75f);

    // The slopes on the two sides of the point differ: the curve is not
    // smooth there, unlike at a soft point.
    const double left = table[3000] - table[2999];
    const double right = table[3001] - table[3000];
    EXPECT_GT (std::abs (left - right), 1e-4);
}

TEST (WaveSpline, valueAtOutsideTheListIsZero)
{
    WaveControlPoints empty;
    EXPECT_EQ (WaveSpline::valueAt (empty, 100), 0.0f);

    WaveControlPoints list;
    WaveSpline::buildControlPoints (list, std::vector<WavePoint> { { 0, -1.0f, 1 }, { 4096, 1.0f, 1 } }, 1);
    EXPECT_EQ (WaveSpline::valueAt (list, 3 * cycle), 0.0f);
    EXPECT_EQ (WaveSpline::valueAt (list, 1024), (float) (-11.0 / 48.0));
}

// Near-degenerate cubics (double and triple roots, the edge of the three-root
// case) put the Cardano and Viete ratio at the edge of acos's domain.
TEST (WaveSpline, solverGivesFiniteRootsForDegenerateCubics)
{
    std::mt19937 rng (7);
    std::uniform_real_distribution<double> root (-0.5, 1.5), nudge (-1e-6, 1e-6);

    for (int i = 0; i < 20000; ++i)
    {
        const double r = root (rng);
        const double r1 = r + nudge (rng), r2 = (i % 2 == 0 ? r : root (rng)) + nudge (rng);
        const double scale = (double) (1 + i % 5000);
        // scale * (t - r)(t - r1)(t - r2)
        const double a3 = scale, a2 = -scale * (r + r1 + r2), a1 = scale * (r * r1 + r * r2 + r1 * r2);
        const double a0 = -scale * r * r1 * r2;

        const auto solver = WaveSpline::solveCubic (a3, a2, a1);
        ASSERT_TRUE (std::isfinite (solver.exactRoot (a0))) << i;
        ASSERT_TRUE (std::isfinite (solver.followingRoot (a0, r + 0.01))) << i;
    }

    // A segment of four equal entries is never solved by the renderer, but
    // the solver still answers a number.
    EXPECT_TRUE (std::isfinite (WaveSpline::solveCubic (0.0, 0.0, 0.0).exactRoot (6.0)));
}

TEST (WaveSpline, controlListNeverGrowsPastItsCapacity)
{
    struct Guarded
    {
        WaveControlPoints list;
        std::array<int, 64> canary;
    };

    struct Case
    {
        const char* name;
        std::vector<WavePoint> points;
        int scale;
    };

    std::vector<WavePoint> manyHard, manySoft, wildFactors;

    for (int i = 0; i < 25; ++i)
    {
        manyHard.push_back ({ i * 300, (i % 2) ? 1.0f : -1.0f, 3 });
        manySoft.push_back ({ 8192 - i * 200, (i % 3) * 0.5f - 0.5f, 1 });
        wildFactors.push_back ({ i * 100, 0.1f * (float) (i % 7), (i % 2) ? 1000000 : -5 });
    }

    const Case cases[] = {
        { "25 hard points", manyHard, 1 },
        { "25 soft points out of order", manySoft, 1 },
        { "hardness far outside 1..3", wildFactors, 1 },
        { "positions far outside the cycle", { { std::numeric_limits<int>::max(), 1.0f, 3 }, { std::numeric_limits<int>::min(), -1.0f, 3 }, { 9000, 0.0f, 2 } }, 1 },
        { "scale beyond 32-bit positions", manyHard, std::numeric_limits<int>::max() },
        { "scale zero", manyHard, 0 },
    };

    for (const auto& c : cases)
    {
        Guarded guarded;
        guarded.canary.fill (0x5a5a5a5a);
        WaveSpline::buildControlPoints (guarded.list, c.points, c.scale);

        EXPECT_LE (guarded.list.count, WaveControlPoints::capacity) << c.name;
        EXPECT_GE (guarded.list.count, 6) << c.name;
        EXPECT_TRUE (std::all_of (guarded.canary.begin(), guarded.canary.end(), [] (int v) { return v == 0x5a5a5a5a; })) << c.name;
        EXPECT_TRUE (std::is_sorted (guarded.list.x.begin(), guarded.list.x.begin() + guarded.list.count)) << c.name;

        std::vector<float> table ((size_t) cycle, std::numeric_limits<float>::quiet_NaN());
        WaveSpline::renderTable (guarded.list, table.data(), cycle);
        EXPECT_TRUE (std::all_of (table.begin(), table.end(), [] (float v) { return v >= -1.0f && v <= 1.0f; })) << c.name;
    }
}
