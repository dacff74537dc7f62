#include "audio/AudioProcessor.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
// One steady 512-sample block of the product processor at 44100 Hz: with
// the speed type's latency delays, held in the host's bypass, or with the
// bypass crossfading in every block.
enum class Bypass { off, held, toggled };

void runBlocks (benchmark::State& state, int speedType, Bypass bypass)
{
    constexpr int blockSize = 512;
    AudioProcessor processor;
    processor.setSpeedType (speedType);
    processor.setPlayConfigDetails (2, 2, 44100.0, blockSize);
    processor.prepareToPlay (44100.0, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    bool bypassed = bypass == Bypass::held;

    for (auto _ : state)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, std::sin (0.01f * (float) i));

        if (bypassed)
            processor.processBlockBypassed (buffer, midi);
        else
            processor.processBlock (buffer, midi);
        if (bypass == Bypass::toggled)
            bypassed = ! bypassed;

        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}

void BM_BlockTempoSynced (benchmark::State& state) { runBlocks (state, 0, Bypass::off); }
void BM_BlockWithLookAheadDelay (benchmark::State& state) { runBlocks (state, 1, Bypass::off); }
void BM_BlockHeldInBypass (benchmark::State& state) { runBlocks (state, 1, Bypass::held); }
void BM_BlockBypassToggled (benchmark::State& state) { runBlocks (state, 1, Bypass::toggled); }
} // namespace

BENCHMARK (BM_BlockTempoSynced);
BENCHMARK (BM_BlockWithLookAheadDelay);
BENCHMARK (BM_BlockHeldInBypass);
BENCHMARK (BM_BlockBypassToggled);
