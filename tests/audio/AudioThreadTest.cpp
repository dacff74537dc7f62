/*
 * Drives a complete processor through a table of setups and fails if any counted block allocates
 * memory or takes a lock. A Session ties one processor to its play head, MIDI buffer and audio
 * buffer; a mode's setUp changes these once, and its nextBlock changes them again before each
 * block. Only the process call itself runs inside the counting guard, so the test's own
 * preparation may allocate freely. Two uncounted blocks come first, then all the block sizes twice
 * over. A separate test checks the guard, on whose counts the rest depends.
 */
#include "audio/AbstractAudioTriggerProcessor.h"
#include "audio/AudioProcessor.h"
#include "audio/AudioTriggerSettings.h"
#include "support/AudioThreadGuard.h"
#include "support/KickTrain.h"
#include "support/DocumentEdits.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Steady blocks on the audio thread must neither allocate nor lock. Each mode
// sets the processor up one way; later engine parts add their modes to the
// table below.

namespace
{
constexpr double rate = 48000.0;
constexpr int hostMaximumBlock = 4096;

// What a mode may change. The references point at objects that the test creates afresh for each
// mode, so a setting made by one mode can't leak into the next.
struct Session
{
    AudioProcessor& processor;
    TestPlayHead& head;
    juce::MidiBuffer& midi;
    juce::AudioBuffer<float>& buffer; // the next block, which nextBlock may rewrite
    // Position in quarter notes where the next block starts. Only the nextBlock functions that
    // play the transport advance it; in other modes it stays 0.
    double ppq = 0.0;
    juce::int64 sample = 0;           // where the next block starts
    bool hostBypassed = false;
};

using DocumentEdits::set;

PluginState& document (Session& s) { return *s.processor.getAudioDocument(); }

// Three points at different levels, so that the wave's value moves. A mode that wants another wave
// has to set it after this one.
void useVaryingWave (Session& s)
{
    DocumentEdits::setWavePoints (document (s), 0, { { 0, -1.0f, 3 }, { 2048, 0.5f, 1 }, { 6000, 1.0f, 2 } });
}

// Also writes the varying wave, replacing points set earlier. The numbers follow the mode names
// below: 0 synced, 1 MIDI looping, 2 MIDI one-shot, 3 audio looping, 4 audio one-shot.
void useSpeedType (Session& s, int type)
{
    useVaryingWave (s);
    set (document (s).speedType, static_cast<OscControllerBeatRetriggeredSpeedType> (type));
}

// The positions cover the first sample of a block, two notes on the same sample, and both sides of
// the 512 boundary. Some lie past the end of the shorter blocks: of the nine, a block of 32
// contains only 0, 5, 5 and 31.
void addNotes (Session& s)
{
    for (int p : { 0, 5, 5, 31, 400, 511, 512, 1299, 4000 })
        s.midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), p);
}

// Gives the head the position of the block's start, then moves on by the block's length. At 120
// BPM two quarters pass in a second, so 512 samples at 48 kHz advance ppq by 2 × 512 / 48000,
// about 0.021.
void playOn (Session& s, int n)
{
    s.head.play (120.0, s.ppq);
    s.ppq += 2.0 * n / rate;
}

// Kicks every 4000 samples for the audio trigger's modes.
const juce::AudioBuffer<float>& kickLoop()
{
    // Rendered once, at the first call. That call comes from nextKicks, before the guard's scope
    // opens, so the allocations made here are not charged to a block.
    static const auto loop = []
    {
        KickTrain kicks;
        kicks.rate = rate;
        // Sixteen kicks 4000 samples apart fill the 64000 samples exactly, so the spacing also
        // holds where the loop wraps: the kick at 60100 is followed by one at 64100.
        kicks.starts = KickTrain::every (100, 4000, 16);
        kicks.decaySeconds = 0.01f;
        kicks.padLevel = 0.02f;
        return kicks.render (64000);
    }();
    return loop;
}

// These settings are reached through the trigger service, whereas the other helpers edit the
// document.
AudioTriggerSettings& triggerSettings (Session& s)
{
    return s.processor.getServiceProvider().getService<AbstractAudioTriggerProcessor> (ServiceDomain::audio)->getSettings();
}

// The trigger on, with MIDI notes of its onsets, the graph and the method
// given; hosts keep room in their MIDI buffer and clear it between blocks.
std::function<void (Session&)> audioTrigger (int algorithm, bool sideChain = false, int speedType = 3)
{
    // Captures by value, because the returned function is kept in the table of modes and runs long
    // after the arguments are gone.
    return [=] (Session& s)
    {
        useSpeedType (s, speedType);
        auto& settings = triggerSettings (s);
        settings.setUseSidechain (sideChain);
        settings.setAlgorithm (algorithm);
        settings.setMidiOutNote (37);
        settings.setLpCutoff (0.8f);
        s.processor.getServiceProvider().getService<AbstractAudioTriggerProcessor> (ServiceDomain::audio)->setGraphEnabled (true);
        // MidiBuffer::clear keeps its storage, so the room made here outlasts the clearing in
        // nextKicks.
        s.midi.ensureSize (4096);
    };
}

// Overwrites the sine that runBlock has just copied in with the next n samples of the kick loop.
// Reading from s.sample makes the blocks join without a gap: after two blocks of 512 the next one
// starts at loop sample 1024.
void nextKicks (Session& s, int n)
{
    const auto& loop = kickLoop();
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < n; ++i)
            s.buffer.setSample (ch, i, loop.getSample (ch, (int) ((s.sample + i) % loop.getNumSamples())));
    s.midi.clear();
    playOn (s, n);
}

// Either function may be empty, and the test checks for that before calling. A mode without
// nextBlock runs all its blocks in the state that setUp left.
struct Mode
{
    const char* name;
    std::function<void (Session&)> setUp;          // once, before the blocks
    std::function<void (Session&, int)> nextBlock; // before every block, not counted
};

// setUp runs after prepareToPlay, so these changes reach a processor that is already prepared, as
// edits in a running session do.
const Mode modes[] = {
    { "no play head",
      [] (Session& s) { s.processor.setPlayHead (nullptr); },
      {} },
    { "transport stopped",
      [] (Session& s) { s.head.stop(); },
      {} },
    { "transport playing",
      {},
      [] (Session& s, int n) { s.head.play (128.0, s.ppq); s.ppq += 128.0 / 60.0 * n / rate; } },
    { "notes in every block",
      [] (Session& s)
      {
          for (int p : { 0, 5, 5, 31, 400, 511, 512, 1299, 4000 })
              s.midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), p);
          // MidiBuffer keeps its events in time order, so this lands between the notes at 5 and
          // the one at 31.
          s.midi.addEvent (juce::MidiMessage::noteOff (1, 60), 20);
          // Controller 123 is MIDI's all-notes-off. At 700 it lies beyond blocks of 32 and 512 and
          // inside the larger ones.
          s.midi.addEvent (juce::MidiMessage::controllerEvent (1, 123, 0), 700);
      },
      [] (Session& s, int n) { s.head.play (120.0, s.ppq); s.ppq += 2.0 * n / rate; } },
    { "synced, varying wave", [] (Session& s) { useSpeedType (s, 0); }, playOn },
    { "synced, nearest quality, loop 1/8",
      [] (Session& s)
      {
          useSpeedType (s, 0);
          document (s).quality.setIndex (0, {});
          set (document (s).loopLength, Defs::LfoLength::eighth);
      },
      playOn },
    { "MIDI looping", [] (Session& s) { useSpeedType (s, 1); addNotes (s); }, playOn },
    { "MIDI one-shot", [] (Session& s) { useSpeedType (s, 2); addNotes (s); }, playOn },
    { "MIDI one-shot, flat wave",
      [] (Session& s)
      {
          useSpeedType (s, 2);
          // Has to follow useSpeedType, which would otherwise put the varying wave back.
          DocumentEdits::setWavePoints (document (s), 0, { { 0, -0.5f, 1 } });
          addNotes (s);
      },
      playOn },
    { "MIDI looping, no trigger smoothing",
      [] (Session& s) { useSpeedType (s, 1); set (document (s).triggerSmoothing, false); addNotes (s); },
      playOn },
    { "audio looping", [] (Session& s) { useSpeedType (s, 3); }, playOn },
    { "audio one-shot", [] (Session& s) { useSpeedType (s, 4); }, playOn },
    { "band mode",
      [] (Session& s) { useSpeedType (s, 1); set (document (s).bandOn, true); addNotes (s); },
      playOn },
    { "band solo",
      [] (Session& s)
      {
          useSpeedType (s, 0);
          set (document (s).bandOn, true);
          set (document (s).bandSolo, true);
          set (document (s).mix, 0.4f);
      },
      playOn },
    { "held in host bypass",
      [] (Session& s) { s.hostBypassed = true; },
      {} },
    { "host bypass toggled every block",
      {},
      [] (Session& s, int) { s.hostBypassed = ! s.hostBypassed; } },
    { "host bypass toggled with the trigger look-ahead's latency",
      [] (Session& s) { useSpeedType (s, 1); addNotes (s); },
      [] (Session& s, int n) { playOn (s, n); s.hostBypassed = ! s.hostBypassed; } },
    { "controls gliding after every change",
      [] (Session& s) { useSpeedType (s, 0); set (document (s).bandOn, true); },
      [] (Session& s, int n)
      {
          playOn (s, n);
          auto& states = document (s);
          // Flips the mix between its two ends before every block, so each counted block begins
          // with a fresh jump to smooth out.
          set (states.mix, states.mix.getValue() > 0.5f ? 0.0f : 1.0f);
          // Uses the mix just set, so the two controls jump in opposite directions: mix 1 goes
          // with frequency 0, and mix 0 with 1.
          set (states.bandFrequency, 1.0f - states.mix.getValue());
      } },
    { "audio trigger, two bands", audioTrigger (0), nextKicks },
    { "audio trigger, three bands", audioTrigger (1), nextKicks },
    { "audio trigger, eight bands, one-shot", audioTrigger (2, false, 4), nextKicks },
    { "audio trigger on a silent side-chain", audioTrigger (1, true), nextKicks },
};

// 16384 is more than the host announced and more than the ramps hold for it.
const int blockSizes[] = { 32, 512, 1300, 4096, 16384 };
} // namespace

// Zero counts in the next test mean something only if the guard notices real allocations and
// locks, so this provokes both on purpose.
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
        // A raw malloc has to count like operator new; together they make the minimum of two
        // expected below.
        void* raw = std::malloc (16);
        std::free (raw);
        { const juce::ScopedLock lock (section); }
        { const std::lock_guard<std::mutex> lock (mutex); }
        { const juce::ScopedTryLock lock (section); }
        std::thread ([] { auto other = std::make_unique<double> (1.0); }).join();
        // Taken while the scope is still open; the checks come after it has closed, so that their
        // own allocations play no part.
        counts = scope.counts();
    }

    // One each for the CriticalSection, the std::mutex and the try-lock, which counts although it
    // never waits. The figure is exact, so starting and joining the thread must not add to it.
    EXPECT_EQ (counts.locks, 3);
    // The worker thread's own allocation is not counted; creating it is.
    EXPECT_GE (counts.allocations, 2);

    // A new scope starts from zero, whatever an earlier one on this thread has counted.
    AudioThreadGuard::Scope quiet;
    EXPECT_EQ (quiet.counts().allocations, 0);
    EXPECT_EQ (quiet.counts().locks, 0);
}

TEST (AudioThread, steadyBlocksNeitherAllocateNorLock)
{
    if (! AudioThreadGuard::isAvailable())
        GTEST_SKIP() << "the sanitizer owns the allocator";

    // One sine of the largest size serves all blocks; shorter ones take its beginning.
    const int largest = *std::max_element (std::begin (blockSizes), std::end (blockSizes));
    juce::AudioBuffer<float> signal (2, largest);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < largest; ++i)
            signal.setSample (ch, i, std::sin (0.01f * (float) (i + ch)));

    for (const auto& mode : modes)
    {
        // Declared before the processor, which holds a pointer to it, and therefore destroyed
        // after it.
        TestPlayHead head;
        juce::MidiBuffer midi;
        auto processor = std::make_unique<AudioProcessor>();
        processor->setPlayHead (&head);
        processor->prepareToPlay (rate, hostMaximumBlock);

        juce::AudioBuffer<float> buffer (2, largest);
        Session session { *processor, head, midi, buffer };
        if (mode.setUp)
            mode.setUp (session);

        auto runBlock = [&] (int n)
        {
            // The last argument keeps the storage allocated for the largest size, so a change of
            // size only changes the view of it.
            buffer.setSize (2, n, false, false, true);
            // The signal goes in before nextBlock runs, which lets a mode replace it.
            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, signal, ch, 0, n);
            if (mode.nextBlock)
                mode.nextBlock (session, n);
            // Moved on only after nextBlock, which needs the position where this block starts.
            session.sample += n;

            // From here to the return everything is counted, so nothing but the process call
            // belongs here.
            AudioThreadGuard::Scope scope;
            if (session.hostBypassed)
                processor->processBlockBypassed (buffer, midi);
            else
                processor->processBlock (buffer, midi);
            return scope.counts();
        };

        // The first blocks may start the transport and settle the latency report.
        runBlock (512);
        runBlock (512);

        // The sizes change from block to block, as hosts do, so that a block
        // larger than any before is counted too.
        for (int round = 0; round < 2; ++round)
        {
            // The second round goes from the largest block straight back to 32, so shrinking is
            // counted as well as growing.
            for (int n : blockSizes)
            {
                const auto counts = runBlock (n);
                EXPECT_EQ (counts.allocations, 0) << mode.name << ", a block of " << n;
                EXPECT_EQ (counts.locks, 0) << mode.name << ", a block of " << n;
            }
        }
    }
}
