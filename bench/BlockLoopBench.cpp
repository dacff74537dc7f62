#include "audio/AllPorts.h"
#include "audio/AudioMath.h"
#include "audio/AudioProcessor.h"
#include "plugin_state/PluginState.h"
#include "audio/AudioProcessorBase.h"
#include "framework/ProductFactory.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

// The block loop in ns per sample: the product processor in its tempo-synced,
// MIDI-retriggered and band modes, beside a processor of the same frame whose
// pieces only copy the input ports to the output ports.

namespace
{
constexpr double rate = 48000.0;

// The same block loop without the modulation chain.
class PassThroughProcessor : public AudioProcessorBase
{
public:
    PassThroughProcessor() : AudioProcessorBase (new ProductFactory()) { postInit(); }

    void prepareToPlay (double sampleRate, int maximumBlockSize) override
    {
        audioMath->setSampleRate (sampleRate, maximumBlockSize);
        cacheBusLayouts();
    }

protected:
    void processSubBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&, int offset, int length) override
    {
        copyInputToPorts (buffer, offset, length);
        StereoPort::copyRange (ports->output, ports->mainInput, length);
        copyOutputFromPorts (buffer, offset, length);
    }
};

struct PlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override { return info; }
    PositionInfo info;
};

enum class Setting { synced, midiRetrigger, band };

template <typename Processor>
void runBlocks (benchmark::State& state, Processor& processor, bool withNotes)
{
    const int blockSize = (int) state.range (0);
    PlayHead head;
    processor.setPlayHead (&head);
    processor.prepareToPlay (rate, blockSize);

    juce::AudioBuffer<float> source (2, blockSize), buffer (2, blockSize);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            source.setSample (c, i, 0.5f * std::sin (0.01f * (float) i + (float) c));
    juce::MidiBuffer midi;
    if (withNotes)
        // A note every 256 samples.
        for (int p = 0; p < blockSize; p += 256)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), p);

    double ppq = 0.0;
    for (auto _ : state)
    {
        // Fresh input every block (the copy is timed in every case alike).
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, source, c, 0, blockSize);
        head.info.setIsPlaying (true);
        head.info.setBpm (120.0);
        head.info.setPpqPosition (ppq);
        ppq += 2.0 * blockSize / rate;

        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
    // Seconds per sample (shown with an "n" suffix for nanoseconds).
    state.counters["per_sample"] = benchmark::Counter ((double) blockSize,
                                                       benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BlockLoop (benchmark::State& state, Setting setting)
{
    AudioProcessor processor;
    auto& document = *processor.getAudioDocument();
    // The factory's used wave renders to a table, as a drawn wave does.

    if (setting == Setting::midiRetrigger || setting == Setting::band)
        document.speedType.getSimpleModifier().set (static_cast<OscControllerBeatRetriggeredSpeedType> (1), StateUpdateContext::ofKind (StateUpdateContext::audioChange));
    if (setting == Setting::band)
        document.bandOn.getSimpleModifier().set (true, StateUpdateContext::ofKind (StateUpdateContext::audioChange));

    runBlocks (state, processor, setting != Setting::synced);
}

void BM_BlockLoopPassThrough (benchmark::State& state)
{
    PassThroughProcessor processor;
    runBlocks (state, processor, false);
}
} // namespace

BENCHMARK_CAPTURE (BM_BlockLoop, Synced, Setting::synced)->Arg (64)->Arg (512)->Arg (4096);
BENCHMARK_CAPTURE (BM_BlockLoop, MidiRetrigger, Setting::midiRetrigger)->Arg (64)->Arg (512)->Arg (4096);
BENCHMARK_CAPTURE (BM_BlockLoop, Band, Setting::band)->Arg (64)->Arg (512)->Arg (4096);
BENCHMARK (BM_BlockLoopPassThrough)->Arg (64)->Arg (512)->Arg (4096);
