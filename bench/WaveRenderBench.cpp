/*
 * Times the wave renderer alone on two fixed ten-point waves, one of mixed hardness and one with
 * hardness 3 throughout. Both benchmarks pass their points to one shared function, which does all
 * the setup before the timed loop and then renders the same wave in every iteration.
 */
#include "plugin_state/WaveRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// One full render of a 10-point wave as the wave list does it after an edit:
// control list, 8192 samples through the scratch table, the copy into the
// table and the 8192 cubic segments.
void renderTenPointWave (benchmark::State& state, std::vector<WavePoint> values)
{
    // The points, tables and scratch memory are allocated once, outside the timed loop, and
    // reused, so allocating them adds nothing to the figures.
    std::vector<std::shared_ptr<const WavePoint>> points;

    for (const auto& p : values)
        points.push_back (std::make_shared<const WavePoint> (p));

    std::vector<float> scratch ((size_t) WaveRenderer::tableSize);
    auto table = std::make_shared<WaveOctavesStorage<float>>();
    auto segments = std::make_shared<WaveOctavesStorage<Math::CubicSegment>>();
    WaveControlPoints controlPoints;
    WaveRenderer::State rendered;

    for (auto _ : state)
    {
        WaveRenderer::render (points, controlPoints, scratch.data(), table.get(), segments.get(), rendered);
        // Nothing reads the tables afterwards; these calls keep the compiler from dropping the
        // writes.
        benchmark::DoNotOptimize (table->data());
        benchmark::DoNotOptimize (segments->data());
        benchmark::ClobberMemory();
    }

    // One render counts as tableSize items, so the reported rate is in samples, not renders.
    state.SetItemsProcessed (state.iterations() * WaveRenderer::tableSize);
}

void BM_WaveRenderMixedHardness (benchmark::State& state)
{
    renderTenPointWave (state, { { 0, 0.25f, 3 }, { 1000, -1.0f, 1 }, { 2500, 1.0f, 2 }, { 3100, 0.0f, 1 },
                                 { 4000, -0.5f, 3 }, { 5200, 0.75f, 1 }, { 6100, -0.25f, 2 }, { 7000, 1.0f, 3 },
                                 { 7600, -1.0f, 1 }, { 8191, 0.5f, 3 } });
}

void BM_WaveRenderAllHard (benchmark::State& state)
{
    std::vector<WavePoint> points;

    // Positions run from 0 to 9 * 819 = 7371, with levels alternating between -1 and 1, so each
    // neighbouring pair spans the full range.
    for (int i = 0; i < 10; ++i)
        points.push_back ({ i * 819, (i % 2) ? 1.0f : -1.0f, 3 });

    renderTenPointWave (state, points);
}
} // namespace

BENCHMARK (BM_WaveRenderMixedHardness);
BENCHMARK (BM_WaveRenderAllHard);
