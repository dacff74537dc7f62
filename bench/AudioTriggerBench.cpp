#include "audio/AllPorts.h"
#include "audio/AudioMath.h"
#include "audio/AudioTriggerProcessor.h"
#include "framework/ServiceProvider.h"
#include "framework/SharedObjects.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// One sub-block of 512 samples of a kick train over noise through the audio
// trigger at 48 kHz: source copy, silence test, both pre-filters, the flux
// envelope of the method given, the onset detector, the onsets with their MIDI
// notes and the graph.
void detectWithMethod (benchmark::State& state, int algorithm)
{
    constexpr double rate = 48000.0;
    constexpr int subBlock = 512;
    constexpr int length = 48000;

    ServiceProvider provider;
    AudioMath math (provider);
    math.setSampleRate (rate, subBlock);
    provider.fillService (ServiceDomain::instance, &math);
    SharedObjects shared;
    provider.fillService (ServiceDomain::instance, &shared);
    AllPorts ports;
    provider.fillService<AllPortsBase> (ServiceDomain::audio, &ports);

    auto trigger = std::make_unique<AudioTriggerProcessor> (provider);
    auto& settings = trigger->getSettings();
    settings.setActive (true);
    settings.setUseSidechain (false);
    settings.setAlgorithm (algorithm);
    settings.setLpCutoff (0.8f);
    settings.setMidiOutNote (37);
    trigger->setGraphEnabled (true);

    std::vector<float> signal ((size_t) length);
    juce::Random random (3);
    for (int i = 0; i < length; ++i)
    {
        const double t = (i % 12000) / rate;
        signal[(size_t) i] = (float) (0.8 * std::exp (-t / 0.04) * std::sin (2.0 * juce::MathConstants<double>::pi * 110.0 * t))
                           + 0.01f * (random.nextFloat() - 0.5f);
    }

    NoteEventList events;
    events.reserve (1024);
    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    AudioTriggerGraphData::Element drained[1024];
    int position = 0;

    // The block loop flushes denormals for the whole block.
    const juce::ScopedNoDenormals noDenormals;

    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
            std::copy (signal.begin() + position, signal.begin() + position + subBlock, ports.mainInput.channel (c));
        ports.mainInput.perSample = true;
        position = (position + subBlock) % (length - subBlock);

        trigger->process (midi, 0, subBlock, events);
        benchmark::DoNotOptimize (events.data());

        events.clear();
        midi.clear();
        trigger->getSlowGraphStream().read (drained, 1024);
        trigger->getFastGraphStream().read (drained, 1024);
    }

    state.SetItemsProcessed (state.iterations() * subBlock);
    // Seconds per sample, shown with its SI prefix ("134n" is 134 ns).
    state.counters["per_sample"] = benchmark::Counter ((double) state.iterations() * subBlock,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AudioTriggerTwoBands (benchmark::State& state)   { detectWithMethod (state, 0); }
void BM_AudioTriggerThreeBands (benchmark::State& state) { detectWithMethod (state, 1); }
void BM_AudioTriggerEightBands (benchmark::State& state) { detectWithMethod (state, 2); }
} // namespace

BENCHMARK (BM_AudioTriggerTwoBands);
BENCHMARK (BM_AudioTriggerThreeBands);
BENCHMARK (BM_AudioTriggerEightBands);
