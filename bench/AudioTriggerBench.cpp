#include "BlockRunner.h"
#include "EngineScenarios.h"
#include "RealTimeBudget.h"
#include "audio/processor/AllPorts.h"
#include "audio/math/AudioMath.h"
#include "audio/trigger/AudioTriggerProcessor.h"
#include "framework/services/ServiceProvider.h"
#include "framework/services/SharedObjects.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

// The audio trigger alone, per flux algorithm: sub-blocks of 512 samples of
// the runners' drum recording at 48 kHz through the source copy, the silence
// test, both pre-filters, the flux envelope, the onset detector, the onsets
// with their MIDI notes and the editor's graph. The Engine/audio-* rows show
// the same work inside the whole processor.

namespace
{
using namespace EngineScenarios;

void BM_AudioTrigger (benchmark::State& state, Trigger trigger)
{
    constexpr int subBlock = 512;

    ServiceProvider provider;
    AudioMath math (provider);
    math.setSampleRate (sampleRate, subBlock);
    provider.fillService (ServiceDomain::instance, &math);
    SharedObjects shared;
    provider.fillService (ServiceDomain::instance, &shared);
    AllPorts ports;
    provider.fillService<AllPortsBase> (ServiceDomain::audio, &ports);

    auto detector = std::make_unique<AudioTriggerProcessor> (provider);
    auto& settings = detector->getSettings();
    settings.setActive (true);
    settings.setUseSidechain (false);
    settings.setAlgorithm (trigger.algorithm);
    settings.setLpCutoff (0.8f);
    settings.setMidiOutNote (37);
    detector->setGraphEnabled (true);

    const auto& signal = BlockRunner::material();
    NoteEventList events;
    events.reserve (1024);
    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    AudioTriggerGraphData::Element drained[1024];
    int position = 0;
    RealTimeBudget budget (subBlock);

    // The block loop flushes denormals for the whole block.
    const juce::ScopedNoDenormals noDenormals;

    budget.start();
    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
            std::copy_n (signal.getReadPointer (c, position), subBlock, ports.mainInput.channel (c));
        ports.mainInput.perSample = true;
        position = (position + subBlock) % (BlockRunner::materialLength - subBlock);

        detector->process (midi, 0, subBlock, events);
        benchmark::DoNotOptimize (events.data());

        events.clear();
        midi.clear();
        detector->getSlowGraphStream().read (drained, 1024);
        detector->getFastGraphStream().read (drained, 1024);
    }
    budget.stop();

    budget.publish (state);
}

[[maybe_unused]] const bool registered = []
{
    for (const auto& trigger : triggers)
        benchmark::RegisterBenchmark ((std::string ("Trigger/") + trigger.name + "/block:512").c_str(), BM_AudioTrigger, trigger);
    return true;
}();
} // namespace
