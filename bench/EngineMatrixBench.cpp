#include "BlockRunner.h"
#include "EngineScenarios.h"
#include "FramePassThroughProcessor.h"
#include "PassThroughProcessor.h"
#include "RealTimeBudget.h"
#include "ScalarReferenceProcessor.h"
#include "audio/trigger/AbstractAudioTriggerProcessor.h"
#include "audio/processor/AudioProcessor.h"
#include "support/DocumentEdits.h"

#include <benchmark/benchmark.h>

#include <string>

// The product processor in every speed type (the audio-triggered ones with
// each flux algorithm), band mode and block length, beside the references it
// is read against: a plain pass-through, the block loop frame without the
// modulation chain and the scalar loop of the same gain formulas. All run
// steady blocks of the same recording through the same runner.

namespace
{
using namespace EngineScenarios;

// The product processor, counting the note events that restart the loop, so
// that the table shows that the triggered scenarios really retrigger.
class CountingProcessor : public AudioProcessor
{
public:
    juce::int64 restarts = 0;

protected:
    void handleNoteEvent (const NoteEvent& event) override
    {
        ++restarts;
        AudioProcessor::handleNoteEvent (event);
    }
};

void configure (AudioProcessor& processor, const SpeedType& speed, const Trigger& trigger, const BandMode& band)
{
    auto& document = *processor.getAudioDocument();
    DocumentEdits::set (document.speedType, speed.type);
    DocumentEdits::set (document.bandOn, band.on);
    DocumentEdits::set (document.bandSolo, band.solo);

    // No side-chain is connected: the trigger listens to the main input.
    auto& settings = processor.getServiceProvider().getService<AbstractAudioTriggerProcessor> (ServiceDomain::audio)->getSettings();
    settings.setUseSidechain (false);
    settings.setAlgorithm (trigger.algorithm);
}

template <typename Processor>
void runSteadyBlocks (benchmark::State& state, Processor& processor, bool withNotes)
{
    const int blockSize = (int) state.range (0);
    BlockRunner runner (blockSize, withNotes);
    runner.prepare (processor);
    RealTimeBudget budget (blockSize);

    budget.start();
    for (auto _ : state)
        runner.process (processor);
    budget.stop();

    budget.publish (state);
}

void BM_Engine (benchmark::State& state, SpeedType speed, Trigger trigger, BandMode band)
{
    CountingProcessor processor;
    configure (processor, speed, trigger, band);
    const bool midiTriggered = speed.type == OscControllerBeatRetriggeredSpeedType::midiLooping
                            || speed.type == OscControllerBeatRetriggeredSpeedType::midiOneShot;
    runSteadyBlocks (state, processor, midiTriggered);

    const double seconds = (double) state.iterations() * (double) state.range (0) / sampleRate;
    state.counters["restarts/s"] = seconds > 0.0 ? (double) processor.restarts / seconds : 0.0;
}

void BM_PassThrough (benchmark::State& state)
{
    PassThroughProcessor processor;
    runSteadyBlocks (state, processor, false);
}

void BM_FramePassThrough (benchmark::State& state)
{
    FramePassThroughProcessor processor;
    runSteadyBlocks (state, processor, false);
}

void BM_ScalarReference (benchmark::State& state, BandMode band)
{
    ScalarReferenceProcessor processor (band);
    if (! processor.hasWave())
    {
        state.SkipWithError ("the reference wave rendered flat");
        return;
    }
    runSteadyBlocks (state, processor, false);
}

template <typename Function, typename... Args>
void add (const std::string& name, Function function, Args... args)
{
    auto* bench = benchmark::RegisterBenchmark (name.c_str(), function, args...);
    bench->ArgName ("block");
    for (int size : blockSizes)
        bench->Arg (size);
}

[[maybe_unused]] const bool registered = []
{
    add ("Reference/pass-through", BM_PassThrough);
    add ("Reference/frame", BM_FramePassThrough);
    for (const auto& band : bandModes)
        add (std::string ("Reference/scalar/") + band.name, BM_ScalarReference, band);

    for (const auto& speed : speedTypes)
    {
        for (const auto& trigger : triggers)
        {
            const std::string mode = speed.audioTriggered ? std::string (speed.name) + ":" + trigger.name : speed.name;
            for (const auto& band : bandModes)
                add ("Engine/" + mode + "/" + band.name, BM_Engine, speed, trigger, band);

            // The trigger algorithm plays no part without the audio trigger.
            if (! speed.audioTriggered)
                break;
        }
    }
    return true;
}();
} // namespace
