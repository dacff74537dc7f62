#include "BlockRunner.h"
#include "EngineScenarios.h"
#include "RealTimeBudget.h"
#include "audio/processor/AudioProcessor.h"
#include "framework/tasks/TaskQueue.h"
#include "plugin_state/document/PluginState.h"
#include "plugin_state/render/WaveRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

// A wave edit re-renders the whole wave on the audio thread, in the block
// that picks the edit up. Measured twice: the render alone (the control list,
// 8192 samples through the scratch table, the copy into the table and the
// 8192 cubic segments), and the product processor's block that receives a
// user's edit of the used wave from the message side while it plays
// (tempo-synced, band off; compare with Engine/synced/band:off). Both are
// read against the budget of a block of each length.

namespace
{
using namespace EngineScenarios;

struct WaveShape
{
    const char* name;
    std::vector<WavePoint> points; // ten points, the most a wave holds
};

const std::vector<WaveShape>& waveShapes()
{
    static const std::vector<WaveShape> shapes = []
    {
        std::vector<WavePoint> allHard;
        for (int i = 0; i < 10; ++i)
            allHard.push_back ({ i * 819, (i % 2) ? 1.0f : -1.0f, 3 });

        return std::vector<WaveShape> {
            { "mixed-hardness", { { 0, 0.25f, 3 }, { 1000, -1.0f, 1 }, { 2500, 1.0f, 2 }, { 3100, 0.0f, 1 },
                                  { 4000, -0.5f, 3 }, { 5200, 0.75f, 1 }, { 6100, -0.25f, 2 }, { 7000, 1.0f, 3 },
                                  { 7600, -1.0f, 1 }, { 8191, 0.5f, 3 } } },
            { "all-hard", allHard },
        };
    }();
    return shapes;
}

void BM_WaveRender (benchmark::State& state, const WaveShape* shape)
{
    std::vector<std::shared_ptr<const WavePoint>> points;
    for (const auto& p : shape->points)
        points.push_back (std::make_shared<const WavePoint> (p));

    std::vector<float> scratch ((size_t) WaveRenderer::tableSize);
    auto table = std::make_shared<WaveOctavesStorage<float>>();
    auto segments = std::make_shared<WaveOctavesStorage<Math::CubicSegment>>();
    WaveControlPoints controlPoints;
    WaveRenderer::State rendered;
    RealTimeBudget budget ((int) state.range (0));

    budget.start();
    for (auto _ : state)
    {
        WaveRenderer::render (points, controlPoints, scratch.data(), table.get(), segments.get(), rendered);
        benchmark::DoNotOptimize (table->data());
        benchmark::DoNotOptimize (segments->data());
        benchmark::ClobberMemory();
    }
    budget.stop();

    budget.publish (state);
}

void BM_WaveEditBlock (benchmark::State& state, const WaveShape* shape)
{
    const int blockSize = (int) state.range (0);
    AudioProcessor processor;
    const auto& provider = processor.getServiceProvider();
    auto* message = dynamic_cast<PluginState*> (provider.getService<PluginStateBase> (ServiceDomain::message));
    auto* audio = processor.getAudioDocument();
    if (message == nullptr || audio == nullptr)
    {
        state.SkipWithError ("the processor has no document");
        return;
    }

    // The user's edits, as the wave editor makes them.
    const auto userEdit = StateUpdateContext::ofKind (StateUpdateContext::messageChange);
    const int used = message->usedWave.getIndex();
    auto& wave = *message->waves.getElement (used);
    auto& modifier = wave.getWaveModifier();
    modifier.removeAllPoints (userEdit);
    for (const auto& p : shape->points)
        modifier.addPoint (p, userEdit);

    BlockRunner runner (blockSize, false);
    runner.prepare (processor);
    runner.process (processor);
    if (! audio->waves.getElement (used)->equals (wave))
    {
        state.SkipWithError ("the edit did not reach the audio side");
        return;
    }

    // Every edit moves the middle point's level, so every block re-renders.
    auto point = wave.getPoints()[wave.getPoints().size() / 2];
    bool up = false;
    const auto editWave = [&]
    {
        WavePoint moved = *point;
        moved.y = up ? 0.5f : -0.5f;
        up = ! up;
        point = modifier.changePoint (point.get(), moved, userEdit);
    };

    RealTimeBudget budget (blockSize);
    editWave();
    for (auto _ : state)
    {
        budget.start();
        runner.process (processor);
        budget.stop();

        // The message thread's part: the replaced data comes back to be
        // freed, then the next edit.
        state.PauseTiming();
        processor.getMessageQueue()->runPending();
        editWave();
        state.ResumeTiming();
    }

    budget.publish (state);
}

void add (const std::string& name, void (*function) (benchmark::State&, const WaveShape*), const WaveShape& shape)
{
    auto* bench = benchmark::RegisterBenchmark (name.c_str(), function, &shape);
    bench->ArgName ("block");
    for (int size : blockSizes)
        bench->Arg (size);
}

[[maybe_unused]] const bool registered = []
{
    for (const auto& shape : waveShapes())
    {
        add (std::string ("WaveEdit/render/") + shape.name, BM_WaveRender, shape);
        add (std::string ("WaveEdit/block/") + shape.name, BM_WaveEditBlock, shape);
    }
    return true;
}();
} // namespace
