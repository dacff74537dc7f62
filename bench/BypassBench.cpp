#include "audio/AudioProcessor.h"
#include "plugin_state/PluginState.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
// Steady 512-sample blocks of the product processor at 44100 Hz, retriggered
// by MIDI (so with the trigger look-ahead's latency), held in the host's
// bypass or crossfading in and out of it in every block.
void runBypassedBlocks (benchmark::State& state, bool toggled)
{
    constexpr int blockSize = 512;
    AudioProcessor processor;
    processor.getAudioDocument()->speedType.getSimpleModifier().set (static_cast<OscControllerBeatRetriggeredSpeedType> (1), StateUpdateContext::ofKind (StateUpdateContext::audioChange));
    processor.setPlayConfigDetails (2, 2, 44100.0, blockSize);
    processor.prepareToPlay (44100.0, blockSize);

    juce::AudioBuffer<float> source (2, blockSize), buffer (2, blockSize);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            source.setSample (ch, i, 0.5f * std::sin (0.01f * (float) i + (float) ch));
    juce::MidiBuffer midi;
    bool bypassed = true;

    for (auto _ : state)
    {
        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, source, ch, 0, blockSize);

        if (bypassed)
            processor.processBlockBypassed (buffer, midi);
        else
            processor.processBlock (buffer, midi);
        if (toggled)
            bypassed = ! bypassed;

        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}

void BM_BypassHeld (benchmark::State& state) { runBypassedBlocks (state, false); }
void BM_BypassToggledEveryBlock (benchmark::State& state) { runBypassedBlocks (state, true); }
} // namespace

BENCHMARK (BM_BypassHeld);
BENCHMARK (BM_BypassToggledEveryBlock);
