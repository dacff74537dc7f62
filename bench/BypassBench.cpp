#include "BlockRunner.h"
#include "RealTimeBudget.h"
#include "audio/processor/AudioProcessor.h"
#include "support/DocumentEdits.h"

#include <benchmark/benchmark.h>

// Steady 512-sample blocks of the product processor at 48 kHz, retriggered
// by MIDI notes (so with the trigger look-ahead's latency), held in the
// host's bypass or crossfading in and out of it in every block.

namespace
{
void runBypassedBlocks (benchmark::State& state, bool toggled)
{
    constexpr int blockSize = 512;
    AudioProcessor processor;
    DocumentEdits::set (processor.getAudioDocument()->speedType, OscControllerBeatRetriggeredSpeedType::midiLooping);
    BlockRunner runner (blockSize, true);
    runner.prepare (processor);
    RealTimeBudget budget (blockSize);
    bool bypassed = true;

    budget.start();
    for (auto _ : state)
    {
        runner.nextBlock();
        if (bypassed)
            processor.processBlockBypassed (runner.getBuffer(), runner.getMidi());
        else
            processor.processBlock (runner.getBuffer(), runner.getMidi());
        if (toggled)
            bypassed = ! bypassed;

        benchmark::DoNotOptimize (runner.getBuffer().getReadPointer (0));
        benchmark::ClobberMemory();
    }
    budget.stop();

    budget.publish (state);
}

void BM_BypassHeld (benchmark::State& state) { runBypassedBlocks (state, false); }
void BM_BypassToggledEveryBlock (benchmark::State& state) { runBypassedBlocks (state, true); }
} // namespace

BENCHMARK (BM_BypassHeld)->Name ("Bypass/held/block:512");
BENCHMARK (BM_BypassToggledEveryBlock)->Name ("Bypass/toggled/block:512");
