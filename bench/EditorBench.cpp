#include "audio/processor/AudioProcessor.h"
#include "editor/AudioEditorBase.h"
#include "framework/factory/ProductFactoryBase.h"
#include "framework/tasks/TaskQueue.h"
#include "support/DisplayRig.h"
#include "ui/services/TimerSlaves.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <memory>

// The editor's message-thread costs, beside the audio figures: opening (from
// the editor's construction to the end of its first paint, its asynchronous
// start-up included), one shared 50 ms tick (the editor's timers, which
// rebuild the wave curve and repaint the oscilloscope from the capture, and
// the repaint they cause) and a full repaint, at the host scales 100 % and
// 200 %. The editor sits in a real window, as in a host: the repaint is the
// window's own (JUCE's software renderer and the image put to the X server).
// "ms" is wall time per run, "tick%" its share of the 50 ms tick. Needs a
// display; scripts/bench.sh runs under xvfb-run when there is none.

namespace
{
using Clock = std::chrono::steady_clock;

constexpr double tickMs = 50.0;

juce::MessageManager& messageThread()
{
    // Before JUCE opens the display: a bare server lacks atoms its windows expect.
    DisplayRig::prepareBareServer();
    static juce::ScopedJuceInitialiser_GUI gui;
    return *juce::MessageManager::getInstance();
}

bool hasDisplay() { return ! juce::Desktop::getInstance().getDisplays().displays.isEmpty(); }

void publish (benchmark::State& state, Clock::duration spent)
{
    const double ms = std::chrono::duration<double, std::milli> (spent).count() / (double) state.iterations();
    state.counters["ms"] = ms;
    state.counters["tick%"] = 100.0 * ms / tickMs;
}

// One processor with its blocks idle and an editor in a window of its own.
struct EditorRig
{
    explicit EditorRig (float scale) : hostScale (scale)
    {
        processor.prepareToPlay (48000.0, 512);
    }

    ~EditorRig()
    {
        close();
        window.removeFromDesktop();
    }

    // From construction to the end of the first paint.
    void open()
    {
        editor.reset (processor.createEditor());
        if (hostScale != 1.0f)
            editor->setScaleFactor (hostScale);
        window.addAndMakeVisible (*editor);
        editor->setTopLeftPosition (0, 0);
        window.setSize (editor->getBoundsInParent().getWidth(), editor->getBoundsInParent().getHeight());
        if (! window.isOnDesktop())
        {
            window.setOpaque (true);
            window.addToDesktop (0);
            window.setVisible (true);
        }
        // The start-up ends with the editor registering itself.
        while (processor.getServiceProvider().getService<AudioEditorBase> (ServiceDomain::editor) == nullptr)
            messageThread().runDispatchLoopUntil (0);
        repaintAllNow();
    }

    void close()
    {
        if (editor == nullptr)
            return;
        processor.editorBeingDeleted (editor.get());
        editor.reset();
        messageThread().runDispatchLoopUntil (1);
    }

    void repaintAllNow()
    {
        editor->repaint();
        paintPendingNow();
    }

    void paintPendingNow()
    {
        if (auto* peer = window.getPeer())
            peer->performAnyPendingRepaintsNow();
    }

    // The window paints again only once the X server has taken its last
    // image: the message loop hears of that. Not timed.
    void letTheServerCatchUp() { messageThread().runDispatchLoopUntil (3); }

    // What the processor's 50 ms timer does for an open editor.
    void tick()
    {
        processor.getProductFactory().getService<TaskQueue> (ServiceDomain::message)->runPending();
        if (auto* slaves = processor.getServiceProvider().getService<TimerSlaves> (ServiceDomain::editor))
            slaves->tick();
        paintPendingNow();
    }

    // Some blocks of a sine, so that the oscilloscope has columns to draw.
    void play (int blocks)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        for (int b = 0; b < blocks; ++b)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (ch, i, 0.5f * std::sin (0.01f * (float) (b * 512 + i)));
            processor.processBlock (buffer, midi);
        }
    }

    const float hostScale;
    AudioProcessor processor;
    juce::Component window;   // the host's window
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

void BM_EditorOpen (benchmark::State& state, float scale)
{
    messageThread();
    if (! hasDisplay())
        return state.SkipWithError ("needs a display (run under xvfb-run)");

    EditorRig rig (scale);
    Clock::duration spent {};
    for (auto _ : state)
    {
        const auto start = Clock::now();
        rig.open();
        spent += Clock::now() - start;
        state.PauseTiming();
        rig.close();
        state.ResumeTiming();
    }
    publish (state, spent);
}

void BM_EditorTick (benchmark::State& state, float scale)
{
    messageThread();
    if (! hasDisplay())
        return state.SkipWithError ("needs a display (run under xvfb-run)");

    EditorRig rig (scale);
    rig.open();
    Clock::duration spent {};
    for (auto _ : state)
    {
        // The blocks between two ticks (50 ms at 48 kHz, about 5 of 512).
        state.PauseTiming();
        rig.play (5);
        rig.letTheServerCatchUp();
        state.ResumeTiming();
        const auto start = Clock::now();
        rig.tick();
        spent += Clock::now() - start;
    }
    publish (state, spent);
}

void BM_EditorFullRepaint (benchmark::State& state, float scale)
{
    messageThread();
    if (! hasDisplay())
        return state.SkipWithError ("needs a display (run under xvfb-run)");

    EditorRig rig (scale);
    rig.open();
    rig.play (20);
    Clock::duration spent {};
    for (auto _ : state)
    {
        state.PauseTiming();
        rig.letTheServerCatchUp();
        state.ResumeTiming();
        const auto start = Clock::now();
        rig.repaintAllNow();
        spent += Clock::now() - start;
    }
    publish (state, spent);
}

const bool registered = []
{
    for (const auto& [name, scale] : { std::pair<const char*, float> { "100%", 1.0f }, { "200%", 2.0f } })
    {
        benchmark::RegisterBenchmark ((std::string ("Editor/open/scale:") + name).c_str(), BM_EditorOpen, scale)
            ->Unit (benchmark::kMillisecond)->Iterations (20);
        benchmark::RegisterBenchmark ((std::string ("Editor/tick/scale:") + name).c_str(), BM_EditorTick, scale)
            ->Unit (benchmark::kMillisecond)->Iterations (200);
        benchmark::RegisterBenchmark ((std::string ("Editor/repaint/scale:") + name).c_str(), BM_EditorFullRepaint, scale)
            ->Unit (benchmark::kMillisecond)->Iterations (100);
    }
    return true;
}();
} // namespace
