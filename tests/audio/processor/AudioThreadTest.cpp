#include "audio/trigger/AbstractAudioTriggerProcessor.h"
#include "audio/processor/AudioProcessor.h"
#include "audio/trigger/AudioTriggerSettings.h"
#include "framework/factory/ProductFactoryBase.h"
#include "framework/tasks/TaskQueue.h"
#include "state/dispatch/StateModelUpdateFactory.h"
#include "support/AudioThreadGuard.h"
#include "framework/services/SharedObjects.h"
#include "support/KickTrain.h"
#include "support/ScopePaintModes.h"
#include "support/DocumentEdits.h"
#include "support/TestPlayHead.h"
#include "plugin_state/document/PluginState.h"
#include "wave_editor/edit/WaveEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Steady blocks on the audio thread must neither allocate nor lock. Each mode
// sets the processor up one way; later engine parts add their modes to the
// table below.

namespace
{
constexpr double rate = 48000.0;
constexpr int hostMaximumBlock = 4096;

struct Session
{
    AudioProcessor& processor;
    TestPlayHead& head;
    juce::MidiBuffer& midi;
    juce::AudioBuffer<float>& buffer; // the next block, which nextBlock may rewrite
    double ppq = 0.0;
    juce::int64 sample = 0;           // where the next block starts
    bool hostBypassed = false;
    size_t blockIndex = 0;            // counts the automated blocks
    // The cells with the editor open hold a real one, whose oscilloscope
    // records are painted in every view mode between the blocks.
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

using DocumentEdits::set;

PluginState& document (Session& s) { return *s.processor.getAudioDocument(); }

void useVaryingWave (Session& s)
{
    DocumentEdits::setWavePoints (document (s), 0, { { 0, -1.0f, 3 }, { 2048, 0.5f, 1 }, { 6000, 1.0f, 2 } });
}

void useSpeedType (Session& s, int type)
{
    useVaryingWave (s);
    set (document (s).speedType, static_cast<OscControllerBeatRetriggeredSpeedType> (type));
}

void addNotes (Session& s)
{
    for (int p : { 0, 5, 5, 31, 400, 511, 512, 1299, 4000 })
        s.midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), p);
}

void playOn (Session& s, int n)
{
    s.head.play (120.0, s.ppq);
    s.ppq += 2.0 * n / rate;
}

// Kicks every 4000 samples for the audio trigger's modes.
const juce::AudioBuffer<float>& kickLoop()
{
    static const auto loop = []
    {
        KickTrain kicks;
        kicks.rate = rate;
        kicks.starts = KickTrain::every (100, 4000, 16);
        kicks.decaySeconds = 0.01f;
        kicks.padLevel = 0.02f;
        return kicks.render (64000);
    }();
    return loop;
}

AudioTriggerSettings& triggerSettings (Session& s)
{
    return s.processor.getServiceProvider().getService<AbstractAudioTriggerProcessor> (ServiceDomain::audio)->getSettings();
}

// The trigger on, with MIDI notes of its onsets, the graph and the method
// given; hosts keep room in their MIDI buffer and clear it between blocks.
std::function<void (Session&)> audioTrigger (int algorithm, bool sideChain = false, int speedType = 3)
{
    return [=] (Session& s)
    {
        useSpeedType (s, speedType);
        auto& settings = triggerSettings (s);
        settings.setUseSidechain (sideChain);
        settings.setAlgorithm (algorithm);
        settings.setMidiOutNote (37);
        settings.setLpCutoff (0.8f);
        s.processor.getServiceProvider().getService<AbstractAudioTriggerProcessor> (ServiceDomain::audio)->setGraphEnabled (true);
        s.midi.ensureSize (4096);
    };
}

void kickInput (Session& s, int n)
{
    const auto& loop = kickLoop();
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < n; ++i)
            s.buffer.setSample (ch, i, loop.getSample (ch, (int) ((s.sample + i) % loop.getNumSamples())));
}

void nextKicks (Session& s, int n)
{
    kickInput (s, n);
    s.midi.clear();
    playOn (s, n);
}

struct Mode
{
    std::string name;
    std::vector<std::function<void (Session&)>> setUp;          // once, before the blocks
    std::vector<std::function<void (Session&, int)>> nextBlock; // before every block, in order, not counted
};

// The host parameters bound to document members: the automatable ones.
std::vector<juce::AudioProcessorParameter*> boundParameters (AudioProcessor& processor)
{
    std::vector<juce::AudioProcessorParameter*> bound;
    for (auto* parameter : processor.getParameters())
        if (parameter->isAutomatable())
            bound.push_back (parameter);
    return bound;
}

// Host values that cross every step boundary of the stepped parameters.
constexpr float automationValues[] = { 0.0f, 0.3f, 0.74f, 1.0f, 0.51f, 0.26f };

// Every bound parameter gets a new value before every block; the audio
// queue applies them inside the counted block.
void automateEveryParameter (Session& s, int)
{
    const auto bound = boundParameters (s.processor);
    for (size_t p = 0; p < bound.size(); ++p)
        bound[p]->setValue (automationValues[(s.blockIndex + p) % std::size (automationValues)]);
    ++s.blockIndex;
}

// Note-ons (two at one position), a note-off and all-notes-off in every
// block, placed within the block whatever its size.
void notesInBlock (Session& s, int n)
{
    s.midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    s.midi.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 90), n / 3);
    s.midi.addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 127), n / 3);
    s.midi.addEvent (juce::MidiMessage::noteOff (1, 60), n / 2);
    s.midi.addEvent (juce::MidiMessage::controllerEvent (1, 123, 0), n - 1);
}

void clearMidi (Session& s, int) { s.midi.clear(); }

// One cell of the matrix below.
struct Cell
{
    const char* loopName;
    int speedType;
    const char* algorithmName;   // null unless audio-triggered
    int algorithm;
    const char* bandName;
    bool bandOn, bandSolo;
    bool bypassed, automated, notes, editorOpen;
};

Mode modeOf (const Cell& cell)
{
    Mode mode;
    mode.name = (juce::String (cell.loopName) + (cell.algorithmName != nullptr ? juce::String (", ") + cell.algorithmName : juce::String())
                 + ", " + cell.bandName + (cell.bypassed ? ", host bypass" : "") + (cell.automated ? ", automated" : "")
                 + (cell.notes ? ", MIDI notes" : "") + (cell.editorOpen ? ", editor open" : ""))
                    .toStdString();

    if (cell.algorithmName != nullptr)
        mode.setUp.push_back (audioTrigger (cell.algorithm, false, cell.speedType));
    else
        mode.setUp.push_back ([type = cell.speedType] (Session& s) { useSpeedType (s, type); });
    mode.setUp.push_back ([cell] (Session& s)
    {
        // An open editor makes the oscilloscope capture; the real one marks
        // the message copy, which reaches the blocks as a task.
        if (cell.editorOpen)
            s.editor.reset (s.processor.createEditor());
        set (document (s).metaData.editorOpen, cell.editorOpen);
        set (document (s).bandOn, cell.bandOn);
        set (document (s).bandSolo, cell.bandSolo);
        set (document (s).mix, 0.7f);
        s.hostBypassed = cell.bypassed;
        s.midi.ensureSize (4096);
    });

    mode.nextBlock.push_back (clearMidi);
    if (cell.algorithmName != nullptr)
        mode.nextBlock.push_back (kickInput);
    mode.nextBlock.push_back (playOn);
    if (cell.automated)
        mode.nextBlock.push_back (automateEveryParameter);
    if (cell.notes)
        mode.nextBlock.push_back (notesInBlock);
    return mode;
}

// The matrix: every loop mode (each audio-triggered one with every
// detection algorithm) crossed with band mode off, on and solo, host bypass
// off and on, automation of every bound parameter off and on, MIDI notes off
// and on, and the editor closed and open (the oscilloscope capturing).
std::vector<Mode> modeMatrix()
{
    struct Loop
    {
        const char* name;
        int speedType;
    };
    const Loop loops[] = { { "synced", 0 }, { "MIDI looping", 1 }, { "MIDI one-shot", 2 },
                           { "audio looping", 3 }, { "audio one-shot", 4 } };
    const char* algorithmNames[] = { "two bands", "three bands", "eight bands" };

    struct Band
    {
        const char* name;
        bool on, solo;
    };
    const Band bands[] = { { "band off", false, false }, { "band on", true, false }, { "band solo", true, true } };

    std::vector<Mode> matrix;
    for (const auto& loop : loops)
    {
        const bool audioTriggered = loop.speedType >= 3;
        for (int algorithm = 0; algorithm < (audioTriggered ? 3 : 1); ++algorithm)
            for (const auto& band : bands)
                for (int switches = 0; switches < 16; ++switches)   // bypass, automation, notes, editor
                    matrix.push_back (modeOf ({ loop.name, loop.speedType, audioTriggered ? algorithmNames[algorithm] : nullptr,
                                                algorithm, band.name, band.on, band.solo, (switches & 1) != 0,
                                                (switches & 2) != 0, (switches & 4) != 0, (switches & 8) != 0 }));
    }
    return matrix;
}

// Set-ups the matrix does not reach: transport states, waves, qualities and
// bypass toggles.
std::vector<Mode> particularModes()
{
    return {
        { "no play head", { [] (Session& s) { s.processor.setPlayHead (nullptr); } }, {} },
        { "transport stopped", { [] (Session& s) { s.head.stop(); } }, {} },
        { "transport playing at 128 bpm",
          {},
          { [] (Session& s, int n) { s.head.play (128.0, s.ppq); s.ppq += 128.0 / 60.0 * n / rate; } } },
        { "notes kept in the buffer, transport playing",
          { [] (Session& s)
            {
                for (int p : { 0, 5, 5, 31, 400, 511, 512, 1299, 4000 })
                    s.midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), p);
                s.midi.addEvent (juce::MidiMessage::noteOff (1, 60), 20);
                s.midi.addEvent (juce::MidiMessage::controllerEvent (1, 123, 0), 700);
            } },
          { playOn } },
        { "synced, nearest quality, loop 1/8",
          { [] (Session& s)
            {
                useSpeedType (s, 0);
                document (s).quality.setIndex (0, {});
                set (document (s).loopLength, Defs::LfoLength::eighth);
            } },
          { playOn } },
        { "MIDI one-shot, flat wave",
          { [] (Session& s)
            {
                useSpeedType (s, 2);
                DocumentEdits::setWavePoints (document (s), 0, { { 0, -0.5f, 1 } });
                addNotes (s);
            } },
          { playOn } },
        { "MIDI looping, no trigger smoothing",
          { [] (Session& s) { useSpeedType (s, 1); set (document (s).triggerSmoothing, false); addNotes (s); } },
          { playOn } },
        { "host bypass toggled every block", {}, { [] (Session& s, int) { s.hostBypassed = ! s.hostBypassed; } } },
        { "host bypass toggled with the trigger look-ahead's latency",
          { [] (Session& s) { useSpeedType (s, 1); addNotes (s); } },
          { playOn, [] (Session& s, int) { s.hostBypassed = ! s.hostBypassed; } } },
        { "controls gliding after every change",
          { [] (Session& s) { useSpeedType (s, 0); set (document (s).bandOn, true); } },
          { playOn,
            [] (Session& s, int)
            {
                auto& states = document (s);
                set (states.mix, states.mix.getValue() > 0.5f ? 0.0f : 1.0f);
                set (states.bandFrequency, 1.0f - states.mix.getValue());
            } } },
        { "audio trigger on a silent side-chain", { audioTrigger (1, true) }, { nextKicks } },
        { "user edits from the message side between blocks",
          { [] (Session& s) { useSpeedType (s, 0); } },
          { playOn,
            [] (Session& s, int)
            {
                // As the editor makes them: recorded on the message copy,
                // carried to the audio copy as pooled tasks.
                auto* message = dynamic_cast<PluginState*> (
                    s.processor.getProductFactory().getService<PluginStateBase> (ServiceDomain::message));
                const auto edit = StateUpdateContext::ofKind (StateUpdateContext::messageChange);
                message->mix.getSimpleModifier().set (message->mix.getValue() > 0.5f ? 0.2f : 0.8f, edit);
                message->bandOn.getSimpleModifier().set (! message->bandOn.getValue(), edit);
            } } },
    };
}

// 16384 is more than the host announced and more than the ramps hold for it.
const int blockSizes[] = { 1, 32, 512, 1300, 4096, 16384 };

// One processor in one mode, prepared as a host prepares it, with the
// blocks counted on the calling thread.
struct ModeRun
{
    explicit ModeRun (const Mode& m) : mode (m)
    {
        processor->setPlayHead (&head);
        processor->prepareToPlay (rate, hostMaximumBlock);
        for (const auto& step : mode.setUp)
            step (session);
    }

    AudioThreadGuard::Counts runBlock (int n)
    {
        buffer.setSize (2, n, false, false, true);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                buffer.setSample (ch, i, std::sin (0.01f * (float) (i + ch)));
        for (const auto& step : mode.nextBlock)
            step (session, n);
        session.sample += n;

        // JUCE's plug-in clients hold the callback lock around every block;
        // the host's save and an off-thread restore rely on it. It is the
        // client's lock, taken before our code runs, so it is not counted.
        const juce::ScopedLock clientLock (processor->getCallbackLock());
        AudioThreadGuard::Scope scope;
        if (session.hostBypassed)
            processor->processBlockBypassed (buffer, midi);
        else
            processor->processBlock (buffer, midi);
        const auto counts = scope.counts();
        paintScope();
        return counts;
    }

    ~ModeRun()
    {
        if (session.editor != nullptr)
        {
            processor->editorBeingDeleted (session.editor.get());
            session.editor.reset();
        }
    }

    // The open editor's side of the message thread, between blocks: one
    // frame of the capture's three layers, each block in the next view mode.
    void paintScope()
    {
        if (session.editor == nullptr)
            return;
        auto* shared = processor->getProductFactory().getService<SharedObjects> (ServiceDomain::instance);
        ScopePaintModes::paintFrame (scopePainter, scopeImage, scopeModes, scopeFrame++, SharedObjects::numScopeBuffers,
                                     [&] (int layer) -> ScopeColumnBuffer& { return shared->getScopeBuffer (layer); });
    }

    // With the editor open: the message side's queue as the processor's
    // timer runs it, and a full repaint of the editor.
    void serviceEditor()
    {
        if (session.editor == nullptr)
            return;
        processor->getProductFactory().getService<TaskQueue> (ServiceDomain::message)->runPending();
        session.editor->createComponentSnapshot (session.editor->getLocalBounds());
    }

    // The first blocks may start the transport and settle the latency report.
    void settle()
    {
        runBlock (512);
        runBlock (512);
    }

    const Mode& mode;
    TestPlayHead head;
    juce::MidiBuffer midi;
    std::unique_ptr<AudioProcessor> processor = std::make_unique<AudioProcessor>();
    juce::AudioBuffer<float> buffer { 2, 16384 };
    Session session { *processor, head, midi, buffer, 0.0, 0, false, 0, {} };
    OscilloscopePainter scopePainter;
    juce::Image scopeImage { juce::Image::ARGB, ScopeColumnBuffer::maxColumns, 80, true };
    const std::vector<ScopePaintModes::Mode> scopeModes = ScopePaintModes::all();
    int scopeFrame = 0;
};

void expectSteadyBlocksClean (const std::vector<Mode>& modes)
{
    for (const auto& mode : modes)
    {
        ModeRun run (mode);
        run.settle();

        // The sizes change from block to block, as hosts do, so that a block
        // larger than any before is counted too.
        for (int round = 0; round < 2; ++round)
        {
            run.serviceEditor();
            for (int n : blockSizes)
            {
                const auto counts = run.runBlock (n);
                EXPECT_EQ (counts.allocations, 0) << mode.name << ", a block of " << n;
                EXPECT_EQ (counts.locks, 0) << mode.name << ", a block of " << n;
            }
        }
    }
}
} // namespace

TEST (AudioThread, guardCountsAllocationsAndLocksOfItsOwnThreadOnly)
{
    if (! AudioThreadGuard::isAvailable())
        GTEST_SKIP() << "the sanitizer owns the allocator";

    juce::CriticalSection section;
    std::mutex mutex;
    AudioThreadGuard::Counts counts;
    {
        AudioThreadGuard::Scope scope;
        auto value = std::make_unique<int> (3);
        void* raw = std::malloc (16);
        std::free (raw);
        { const juce::ScopedLock lock (section); }
        { const std::lock_guard<std::mutex> lock (mutex); }
        { const juce::ScopedTryLock lock (section); }
        std::thread ([] { auto other = std::make_unique<double> (1.0); }).join();
        counts = scope.counts();
    }

    EXPECT_EQ (counts.locks, 3);
    // The worker thread's own allocation is not counted; creating it is.
    EXPECT_GE (counts.allocations, 2);

    AudioThreadGuard::Scope quiet;
    EXPECT_EQ (quiet.counts().allocations, 0);
    EXPECT_EQ (quiet.counts().locks, 0);
}

TEST (AudioThread, steadyBlocksNeitherAllocateNorLock)
{
    if (! AudioThreadGuard::isAvailable())
        GTEST_SKIP() << "the sanitizer owns the allocator";
    expectSteadyBlocksClean (modeMatrix());
}

TEST (AudioThread, particularSetUpsNeitherAllocateNorLock)
{
    if (! AudioThreadGuard::isAvailable())
        GTEST_SKIP() << "the sanitizer owns the allocator";
    expectSteadyBlocksClean (particularModes());
}

namespace
{
// Lets the processor's 50 ms timer run the message-side queue, as the
// message thread of a host does between its own calls.
void serviceMessageThread()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
}
// Blocks on a thread of their own, as a host's audio thread runs them, while
// the test thread plays the host's message thread. Only the audio thread is
// counted; under a sanitizer the threads still meet, uncounted.
struct AudioThreadRun
{
    explicit AudioThreadRun (const Mode& mode) : run (mode) { run.settle(); }

    ~AudioThreadRun() { stop(); }

    void start()
    {
        thread = std::thread ([this]
        {
            // Runs on until told to stop, then a few blocks more, so that the
            // last message-side change is applied in a counted block.
            for (int after = 0; after < 4;)
            {
                if (stopping.load())
                    ++after;
                const auto counts = run.runBlock (blockSizes[(size_t) blocks.load() % std::size (blockSizes)]);
                allocations += counts.allocations;
                locks += counts.locks;
                ++blocks;
            }
        });
        while (blocks.load() == 0)
            std::this_thread::yield();
    }

    void stop()
    {
        stopping = true;
        if (thread.joinable())
            thread.join();
    }

    void stopAndExpectClean()
    {
        stop();
        EXPECT_GT (blocks.load(), 4);
        if (AudioThreadGuard::isAvailable())
        {
            EXPECT_EQ (allocations.load(), 0) << "in " << blocks.load() << " blocks";
            EXPECT_EQ (locks.load(), 0) << "in " << blocks.load() << " blocks";
        }
    }

    ModeRun run;
    std::thread thread;
    std::atomic<bool> stopping { false };
    std::atomic<int> blocks { 0 };
    std::atomic<std::int64_t> allocations { 0 }, locks { 0 };
};

// A mode that keeps every part of the chain busy: MIDI-retriggered loop,
// band mode, notes and automation in every block.
Mode busyMode()
{
    return { "MIDI looping, band on, automated, MIDI notes",
             { [] (Session& s) { useSpeedType (s, 1); set (document (s).bandOn, true); s.midi.ensureSize (4096); } },
             { clearMidi, playOn, automateEveryParameter, notesInBlock } };
}

} // namespace

TEST (AudioThreadThreaded, savingAndRestoringOnAnotherThreadLeavesBlocksClean)
{
    const auto mode = busyMode();
    AudioThreadRun audio (mode);
    auto& processor = *audio.run.processor;

    auto* messageQueue = processor.getProductFactory().getService<TaskQueue> (ServiceDomain::message);
    ASSERT_NE (messageQueue, nullptr);

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    audio.start();

    for (int i = 0; i < 100; ++i)
    {
        juce::MemoryBlock latest;
        processor.getStateInformation (latest);
        // Restore alternately the first chunk and the one just saved.
        const auto& chunk = i % 2 == 0 ? saved : latest;
        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());

        // A host's message thread runs between its calls: once the audio
        // thread has taken the restore in, the message side's queue runs as
        // its timer would run it and takes back what the block handed over
        // (a fixed ring; only loads piling up faster than the message thread
        // runs would overflow it into pooled tasks).
        const int seen = audio.blocks.load();
        while (audio.blocks.load() < seen + 2)
            std::this_thread::yield();
        messageQueue->runPending();
        if (i % 10 == 0)
            serviceMessageThread();
    }
    audio.stopAndExpectClean();
}

TEST (AudioThreadThreaded, automationDuringBlocksLeavesThemClean)
{
    const auto mode = busyMode();
    AudioThreadRun audio (mode);
    const auto bound = boundParameters (*audio.run.processor);
    audio.start();

    // The host's automation thread moves every bound parameter while blocks
    // run, so values arrive in the middle of a block's queue run too.
    for (int i = 0; i < 20000; ++i)
    {
        for (size_t p = 0; p < bound.size(); ++p)
            bound[p]->setValue (automationValues[(size_t) i % std::size (automationValues)] * (float) (p + 1) / (float) bound.size());
        if (i % 1000 == 0)
            serviceMessageThread();
    }
    audio.stopAndExpectClean();
}

// A host opens and closes the editor while blocks run: every editor marks the
// document's "editorOpen" (which switches the oscilloscope capture on in the
// blocks) and clears it and the editor domain when it goes, and the blocks
// stay free of locks and allocations with the editor open or closed. Run in
// the sanitizer tree it also shows that fifty editors leak nothing.
TEST (AudioThreadThreaded, openingAndClosingTheEditorFiftyTimesLeavesBlocksClean)
{
    const auto mode = busyMode();
    AudioThreadRun audio (mode);
    auto& processor = *audio.run.processor;
    auto* messageDocument = dynamic_cast<PluginState*> (
        processor.getProductFactory().getService<PluginStateBase> (ServiceDomain::message));
    ASSERT_NE (messageDocument, nullptr);
    auto* messageQueue = processor.getProductFactory().getService<TaskQueue> (ServiceDomain::message);
    ASSERT_NE (messageQueue, nullptr);
    audio.start();

    for (int opening = 0; opening < 50; ++opening)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        ASSERT_NE (editor, nullptr);
        EXPECT_TRUE (messageDocument->metaData.editorOpen.getValue()) << "opening " << opening;

        // Some blocks with the editor open, the message side serviced as a host does.
        const int seen = audio.blocks.load();
        while (audio.blocks.load() < seen + 3)
            std::this_thread::yield();
        messageQueue->runPending();
        serviceMessageThread();

        processor.editorBeingDeleted (editor.get());
        editor.reset();
        EXPECT_FALSE (messageDocument->metaData.editorOpen.getValue()) << "closing " << opening;
        EXPECT_EQ (processor.getServiceProvider().entryCount (ServiceDomain::editor), 0u);
        messageQueue->runPending();
    }
    audio.stopAndExpectClean();
    messageQueue->runPending();
    EXPECT_FALSE (messageDocument->metaData.editorOpen.getValue());
    EXPECT_FALSE (processor.getAudioDocument()->metaData.editorOpen.getValue());
}

// A load reaches the audio copy as a root update that the next block applies
// (a host restore, a preset): the replaced waves and tables go to the message
// side, none of it by lock or allocation, however often it happens.
TEST (AudioThread, aLoadAppliedInABlockNeitherAllocatesNorLocks)
{
    if (! AudioThreadGuard::isAvailable())
        GTEST_SKIP() << "the sanitizer owns the allocator";

    ModeRun run (particularModes().front());
    run.settle();
    auto& factory = run.processor->getProductFactory();
    auto* direct = factory.getService<StateModelUpdateFactory> (ServiceDomain::message,
                                                                ServiceKeys::directStateModelUpdateFactory());
    ASSERT_NE (direct, nullptr);

    auto* messageQueue = factory.getService<TaskQueue> (ServiceDomain::message);
    for (int load = 0; load < 40; ++load)
    {
        // The message thread's timer takes what the last load handed over.
        messageQueue->runPending();
        std::shared_ptr<const StateModel> loaded (dynamic_cast<PluginState*> (factory.createState().release()));
        ASSERT_NE (loaded, nullptr);
        direct->postRootUpdate (StateUpdateContext::ofKind (StateUpdateContext::loadChange), loaded);

        const auto counts = run.runBlock (512);
        EXPECT_EQ (counts.allocations, 0) << "load " << load;
        EXPECT_EQ (counts.locks, 0) << "load " << load;
    }
}

// A wave edit made on the message side (a whole wave committed, as the wave
// editor commits, and its undo) reaches the audio copy in the next block: the
// new data is installed and the replaced one goes back to the message side,
// none of it by lock or allocation.
TEST (AudioThread, aWaveEditAppliedInABlockNeitherAllocatesNorLocks)
{
    if (! AudioThreadGuard::isAvailable())
        GTEST_SKIP() << "the sanitizer owns the allocator";

    ModeRun run (particularModes().front());
    run.settle();
    auto& factory = run.processor->getProductFactory();
    auto* messageDocument = dynamic_cast<PluginState*> (factory.getService<PluginStateBase> (ServiceDomain::message));
    ASSERT_NE (messageDocument, nullptr);
    auto* messageQueue = factory.getService<TaskQueue> (ServiceDomain::message);
    auto& wave = *messageDocument->waves.getElement (1);
    auto* log = findModificationLog (wave);

    for (int edit = 0; edit < 40; ++edit)
    {
        messageQueue->runPending();
        if (edit % 4 == 3 && log != nullptr)
            log->undo();
        else
            modifyWave (wave, [edit] (WaveStateModel& scratch)
            {
                auto first = scratch.getIndexedData().front();
                scratch.getWaveModifier().changePoint (first.get(), { first->x, edit % 2 == 0 ? 0.25f : -0.25f, first->factor }, {});
            });

        const auto counts = run.runBlock (512);
        EXPECT_EQ (counts.allocations, 0) << "edit " << edit;
        EXPECT_EQ (counts.locks, 0) << "edit " << edit;
        EXPECT_TRUE (run.processor->getAudioDocument()->waves.getElement (1)->equals (wave)) << "edit " << edit;
    }
}
