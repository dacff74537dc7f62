/*
 * Tests the renderer on its own, with the buffers supplied by the test instead of a document. A
 * render takes a wave's points and ends in one of three ways: a constant for empty or flat waves,
 * a filled table with its segments, or missingStorage when a table is needed and none was passed.
 * RenderTarget owns the buffers and the state that is carried from one render to the next. The
 * tests check each outcome, the choice of the seam value, malformed points and the absence of heap
 * calls.
 */
#include "plugin_state/render/WaveRenderer.h"
#include "support/AudioThreadGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace
{
using Points = std::vector<WavePoint>;
using SharedPoints = std::vector<std::shared_ptr<const WavePoint>>;

constexpr int size = WaveRenderer::tableSize;
// Far outside the levels -1..1, so a table slot that still holds it has not been written.
constexpr float untouched = 12345.0f;

// The storages of one wave's rendered data and the wave list's scratch table,
// as the integration holds them.
struct RenderTarget
{
    RenderTarget()
    {
        std::fill (table->data(), table->data() + size, untouched);
    }

    WaveRenderer::Outcome render (const Points& points)
    {
        // The renderer gets plain pointers into the storages owned here, so the target must live
        // through the call. Control points and state are reused if render is called again on the
        // same target.
        return WaveRenderer::render (points, controlPoints, scratch.data(), table.get(), segments.get(), state);
    }

    std::vector<float> scratch = std::vector<float> ((size_t) size);
    std::shared_ptr<WaveOctavesStorage<float>> table = std::make_shared<WaveOctavesStorage<float>>();
    std::shared_ptr<WaveOctavesStorage<Math::CubicSegment>> segments = std::make_shared<WaveOctavesStorage<Math::CubicSegment>>();
    WaveControlPoints controlPoints;
    WaveRenderer::State state;
};

[[maybe_unused]] SharedPoints share (const Points& points)
{
    SharedPoints shared;

    for (const auto& p : points)
        shared.push_back (std::make_shared<const WavePoint> (p));

    return shared;
}

bool allFiniteWithinLevels (const float* values, int count)
{
    // A NaN fails both comparisons and an infinity fails one, so no separate test for finite
    // values is needed.
    return std::all_of (values, values + count, [] (float v) { return v >= -1.0f && v <= 1.0f; });
}
} // namespace

TEST (WaveRenderer, emptyAndFlatWavesBecomeAConstantWithoutTouchingTheTables)
{
    struct Case
    {
        const char* name;
        Points points;
        float constant;
    };

    const Case cases[] = {
        { "empty", {}, 0.0f },
        { "one point", { { 3000, -0.625f, 3 } }, -0.625f },
        { "flat", { { 100, 0.25f, 1 }, { 4000, 0.25f, 3 }, { 8192, 0.25f, 2 } }, 0.25f },
    };

    for (const auto& c : cases)
    {
        RenderTarget target;
        // Stale values show what a constant render resets and what it leaves: the flag must go
        // back to false, while the last sample must still be 0.5 afterwards.
        target.state.hasTable = true;
        target.state.lastSample = 0.5f;

        EXPECT_EQ (target.render (c.points), WaveRenderer::Outcome::constant) << c.name;
        EXPECT_FALSE (target.state.hasTable) << c.name;
        EXPECT_EQ (target.state.constantValue, c.constant) << c.name;
        EXPECT_EQ (target.state.seamValue, c.constant) << c.name;
        EXPECT_EQ (target.state.lastSample, 0.5f) << c.name << ": a constant keeps the last table's samples";
        EXPECT_EQ ((*target.table)[100], untouched) << c.name;
    }
}

TEST (WaveRenderer, varyingWaveFillsTableSegmentsAndEndSamples)
{
    RenderTarget target;
    const Points points { { 0, -1.0f, 1 }, { 4096, 1.0f, 1 } };

    ASSERT_EQ (target.render (points), WaveRenderer::Outcome::table);
    EXPECT_TRUE (target.state.hasTable);
    EXPECT_EQ ((*target.table)[0], (float) (-1.0 / 3.0));
    // A quarter of the way from 0 to 4096 the curve is (-8/64 + 12/16 - 2) / 6 = -1.375 / 6, which
    // is -11/48.
    EXPECT_EQ ((*target.table)[1024], (float) (-11.0 / 48.0));
    EXPECT_EQ (target.state.firstSample, (*target.table)[0]);
    EXPECT_EQ (target.state.lastSample, (*target.table)[size - 1]);
    EXPECT_EQ (target.state.seamValue, target.state.lastSample);
    EXPECT_EQ (target.state.endMode, 2);
    // The scratch table ends up with the same samples as the wave's own table.
    EXPECT_TRUE (std::equal (target.scratch.begin(), target.scratch.end(), target.table->data()));

    // Each segment starts on its sample, ends on the next and leaves with the
    // slope the next one starts with; the last one wraps to samples 0 and 1.
    const auto& table = *target.table;
    const auto& segments = *target.segments;

    for (int i = 0; i < size; ++i)
    {
        const auto& s = segments[i];
        // The modulo makes segment 0 follow segment 8191, so the loop checks the join between
        // cycles like any other.
        const auto& following = segments[(i + 1) % size];
        ASSERT_EQ (s.valueAt (0.0f), table[i]) << i;
        ASSERT_NEAR (s.a + s.b + s.c + s.d, table[(i + 1) % size], 1e-6) << i;
        ASSERT_NEAR (3.0f * s.a + 2.0f * s.b + s.c, following.c, 1e-6) << i;
    }

    const auto& last = segments[size - 1];
    // This is half the distance between the neighbours of sample 8191; the right one is sample 0,
    // because the cycle wraps.
    EXPECT_FLOAT_EQ (last.c, 0.5f * (table[0] - table[size - 2]));
    EXPECT_EQ (segments.octave().entries, segments.data());
    EXPECT_EQ (segments.octave().count, size);
}

TEST (WaveRenderer, seamTakesTheHardPointNearestTheCycleEnd)
{
    struct Case
    {
        const char* name;
        Points points;
        float seam; // NaN: the last sample
    };

    // NaN cannot be a real seam level, so it can mark the cases where the last sample is expected.
    // It has to be caught with isnan below, since NaN compares unequal even to itself.
    const float lastSample = std::numeric_limits<float>::quiet_NaN();

    // The cases follow the order of choice. A hard point at 8191 or 8192 gives the seam, the
    // leftmost if there are several; failing that, the first hard point at 0 does; failing that,
    // the table's last sample. With 8191 soft and 8192 hard, the seam is the 0.75 of 8192.
    const Case cases[] = {
        { "hard point above 8190", { { 0, 0.0f, 1 }, { 4000, 1.0f, 1 }, { 8191, -0.5f, 3 } }, -0.5f },
        { "leftmost of the trailing hard points", { { 0, 0.0f, 1 }, { 4000, 1.0f, 1 }, { 8191, 0.25f, 3 }, { 8192, 0.75f, 3 } }, 0.25f },
        { "a soft trailing point does not count", { { 0, 0.0f, 1 }, { 4000, 1.0f, 1 }, { 8191, 0.25f, 1 }, { 8192, 0.75f, 3 } }, 0.75f },
        { "8190 is not trailing", { { 0, 0.0f, 1 }, { 4000, 1.0f, 1 }, { 8190, -0.5f, 3 } }, lastSample },
        { "else the first hard point at 0", { { 0, 0.125f, 1 }, { 0, 0.5f, 3 }, { 4000, -1.0f, 1 }, { 8192, 0.1f, 1 } }, 0.5f },
        { "a hard point at 0 and no trailing points", { { 0, 0.5f, 3 }, { 10, 0.0f, 3 }, { 4000, -1.0f, 3 } }, 0.5f },
        { "soft ends", { { 0, 0.5f, 2 }, { 4000, -1.0f, 3 }, { 8192, 0.0f, 2 } }, lastSample },
    };

    for (const auto& c : cases)
    {
        RenderTarget target;
        ASSERT_EQ (target.render (c.points), WaveRenderer::Outcome::table) << c.name;
        EXPECT_EQ (target.state.seamValue, std::isnan (c.seam) ? target.state.lastSample : c.seam) << c.name;
    }
}

TEST (WaveRenderer, varyingWaveWithoutStorageChangesNothing)
{
    RenderTarget target;
    target.state.constantValue = 0.5f;
    // A copy, because the render works on target.state itself.
    const auto before = target.state;

    const auto outcome = WaveRenderer::render (Points { { 0, -1.0f, 1 }, { 4096, 1.0f, 1 } }, target.controlPoints,
                                               target.scratch.data(), nullptr, nullptr, target.state);

    EXPECT_EQ (outcome, WaveRenderer::Outcome::missingStorage);
    EXPECT_FALSE (target.state.hasTable);
    EXPECT_EQ (target.state.constantValue, before.constantValue);
    EXPECT_EQ (target.state.seamValue, before.seamValue);
    // Confirms that these points do need a table, so the outcome above is due to the null storages
    // and not to a flat wave.
    EXPECT_TRUE (WaveRenderer::needsTable (WaveRenderPoints (Points { { 0, -1.0f, 1 }, { 4096, 1.0f, 1 } })));
}

// A wave can reach the renderer from a document, preset or clipboard that
// never went through the editor. Whatever it holds, the render stays inside
// its buffers and yields levels the oscillator can use.
TEST (WaveRenderer, malformedWavesRenderFiniteLevels)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const int big = std::numeric_limits<int>::max();

    Points manyHard, huge;

    // Forty points of hardness 3 ask for 120 control entries, before any are repeated for the
    // neighbouring cycles.
    for (int i = 0; i < 40; ++i)
        manyHard.push_back ({ i * 200, (i % 2) ? 0.75f : -0.75f, 3 });

    // The formulas scatter the points over the valid ranges but out of order: positions 0..8192,
    // levels -1 to 0.99 and hardness 1..3. Index 1 gives 7919, -0.63 and 2, and index 2 already
    // falls back to 7645.
    for (int i = 0; i < 1000; ++i)
        huge.push_back ({ (i * 7919) % 8193, (float) ((i * 37) % 200) / 100.0f - 1.0f, 1 + i % 3 });

    struct Case
    {
        const char* name;
        Points points;
    };

    const Case cases[] = {
        { "NaN levels", { { 0, nan, 1 }, { 2000, 0.5f, 2 }, { 5000, nan, 3 } } },
        { "NaN first level of a flat wave", { { 0, nan, 1 }, { 5000, 0.0f, 1 } } },
        { "infinite and huge levels", { { 0, inf, 1 }, { 3000, -inf, 3 }, { 6000, 1e30f, 2 } } },
        { "hardness outside 1..3", { { 0, 0.5f, 0 }, { 3000, -0.5f, -7 }, { 6000, 1.0f, 99 } } },
        { "positions outside the cycle", { { -big - 1, 0.5f, 3 }, { 9000, -0.5f, 3 }, { big, 1.0f, 1 } } },
        { "positions out of order", { { 7000, 0.5f, 1 }, { 100, -0.5f, 3 }, { 4000, 1.0f, 2 } } },
        { "forty hard points", manyHard },
        { "a thousand points", huge },
    };

    for (const auto& c : cases)
    {
        RenderTarget target;
        const auto outcome = target.render (c.points);

        // Either a constant or a table will do for malformed points, but the target has both
        // storages, so they can never be reported missing.
        ASSERT_NE (outcome, WaveRenderer::Outcome::missingStorage) << c.name;
        EXPECT_LE (target.controlPoints.count, WaveControlPoints::capacity) << c.name;
        EXPECT_TRUE (std::isfinite (target.state.constantValue)) << c.name;
        EXPECT_TRUE (std::isfinite (target.state.seamValue)) << c.name;

        // After a constant the table still holds the untouched marker, which would fail the level
        // check.
        if (outcome == WaveRenderer::Outcome::table)
        {
            EXPECT_TRUE (allFiniteWithinLevels (target.table->data(), size)) << c.name;

            const auto* s = target.segments->data();
            // The coefficients may be larger than a level, so they only have to be finite.
            EXPECT_TRUE (std::all_of (s, s + size, [] (const Math::CubicSegment& seg) {
                return std::isfinite (seg.a) && std::isfinite (seg.b) && std::isfinite (seg.c) && std::isfinite (seg.d);
            })) << c.name;
        }
    }
}

TEST (WaveRenderer, renderingAChangedWaveAllocatesNothing)
{
    if (! AudioThreadGuard::isAvailable())
        GTEST_SKIP() << "heap calls are not counted under a sanitizer";

    {
        AudioThreadGuard::Scope count;
        // A direct call to the operator is used because a compiler may remove a new expression
        // whose result is unused. Without this check, a counter that does not work would report 0
        // and let the test pass.
        void* block = ::operator new (64);
        ::operator delete (block);
        ASSERT_GT (count.counts().allocations, 0) << "the counter must see the heap";
    }

    RenderTarget target;
    const auto first = share ({ { 0, -1.0f, 1 }, { 2000, 0.5f, 3 }, { 8192, 0.0f, 2 } });
    // With hardness counted, these ten points make 20 control entries against 6 for the first
    // wave. A list that grew on demand would have to allocate here.
    const auto changed = share ({ { 0, 0.25f, 3 }, { 1000, -1.0f, 1 }, { 2500, 1.0f, 2 }, { 3100, 0.0f, 1 },
                                  { 4000, -0.5f, 3 }, { 5200, 0.75f, 1 }, { 6100, -0.25f, 2 }, { 7000, 1.0f, 3 },
                                  { 7600, -1.0f, 1 }, { 8191, 0.5f, 3 } });
    const auto flat = share ({ { 100, 0.5f, 1 }, { 900, 0.5f, 3 } });

    // The first render stays outside the count; what is measured is the change to another wave.
    ASSERT_EQ (WaveRenderer::render (first, target.controlPoints, target.scratch.data(), target.table.get(),
                                     target.segments.get(), target.state),
               WaveRenderer::Outcome::table);

    std::int64_t calls = 0;
    WaveRenderer::Outcome outcome, flatOutcome;
    {
        AudioThreadGuard::Scope count;
        outcome = WaveRenderer::render (changed, target.controlPoints, target.scratch.data(), target.table.get(),
                                        target.segments.get(), target.state);
        flatOutcome = WaveRenderer::render (flat, target.controlPoints, target.scratch.data(), target.table.get(),
                                            target.segments.get(), target.state);
        // The count is read before the scope closes, and the outcomes are kept in variables so
        // that the checks run outside it.
        calls = count.counts().allocations;
    }

    EXPECT_EQ (outcome, WaveRenderer::Outcome::table);
    EXPECT_EQ (flatOutcome, WaveRenderer::Outcome::constant);
    EXPECT_EQ (calls, 0);
    // The flat wave was rendered last, so the seam is its constant level.
    EXPECT_EQ (target.state.seamValue, 0.5f);
}
