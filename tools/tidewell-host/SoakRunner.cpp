/*
 * Renders generated audio through a plug-in in blocks of random size and stops at the first failed
 * check. The start call prepares the plug-in and launches the render thread, which makes a block,
 * processes it, checks the output and moves the play head on, over and over. At intervals that
 * thread saves or restores state, either itself or by queueing the work for the message thread.
 * For a comparison it waits while the message thread builds, resets or deletes the second
 * instance. Saved chunks are shared by both threads under a lock; the script's random generator
 * belongs to the render thread alone.
 */
#include "SoakRunner.h"

#include <cmath>
#include <vector>

namespace
{
constexpr int midiChannel = 1;
constexpr double saveEverySeconds = 3.0;
constexpr double restoreEverySeconds = 17.0;   // on average
constexpr double compareEverySeconds = 60.0;
constexpr double compareSeconds = 2.0;
// Before the compared stretch: the crossover filter of band mode keeps its
// memory through a host's reset (it is not cleared, by design), so the live
// instance's filter first has to forget what came before the save.
constexpr double compareSettleSeconds = 0.5;
constexpr double automationChangesPerSecond = 2.0;   // per parameter
constexpr double notesPerSecond = 4.0;
constexpr size_t keptChunks = 8;
// Measured against the loudest pad sample so far: an input peak of 0.4 allows output up to 0.8.
constexpr float peakFactor = 2.0f;

int processChannels (const juce::AudioPluginInstance& instance)
{
    // Inputs and outputs share one buffer in processBlock, so it needs the larger of the two
    // counts: 4 in and 2 out take 4 channels.
    return juce::jmax (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());
}

juce::String timeText (juce::int64 position, double sampleRate)
{
    return juce::String ((double) position / sampleRate, 3) + " s";
}
} // namespace

// One block of the script, made once and played into one or two instances.
struct SoakRunner::Block
{
    // An index into the plug-in's parameter list and a normalised value from 0 to 1.
    struct Change
    {
        int index;
        float value;
    };

    explicit Block (int maximum) : pad (2, maximum), kick (2, maximum)
    {
        midi.ensureSize (4096);
    }

    juce::AudioBuffer<float> pad, kick;
    juce::MidiBuffer midi;
    std::vector<Change> changes;
    int numSamples = 0;
    float inputPeak = 0.0f;   // of the pad up to and with this block
};

// The sample rate member is declared before the input and the play head, which are built from it,
// so that order has to stay. Restore picks are drawn by both threads in an order that depends on
// timing; with a generator of their own they leave the script's sequence for a seed undisturbed.
// The options are held by reference and must outlive the runner.
SoakRunner::SoakRunner (juce::AudioPluginInstance& p, PluginLoader& l, const HostOptions& o)
    : plugin (p), loader (l), options (o), sampleRate (o.sampleRate.value_or (48000.0)),
      input (sampleRate, o.bpm), playHead (sampleRate, o.bpm, true), random ((juce::int64) o.seed), restorePicks ((juce::int64) o.seed + 1)
{
}

SoakRunner::~SoakRunner()
{
    // Quitting before the end: the render stops at the next block.
    stopping = true;
    // Not joinable when start was never called or its preparation failed. A render thread waiting
    // for the message thread notices the flag within about 100 ms, so joining from the message
    // thread does not lock up.
    if (thread.joinable())
        thread.join();
}

void SoakRunner::start (Finished finished)
{
    onFinished = std::move (finished);

    // A failed preparation is reported through the message queue as well, so the callback does not
    // run inside start. The callback is stored before the thread exists, so the thread sees it.
    if (auto result = prepare(); result.failed())
    {
        onMessageThread ([this, result] { onFinished (result, {}); });
        return;
    }

    thread = std::thread ([this] { renderThread(); });
}

juce::Result SoakRunner::prepare()
{
    auto layout = plugin.getBusesLayout();
    if (layout.inputBuses.isEmpty() || layout.outputBuses.isEmpty())
        return juce::Result::fail ("the plug-in has no main input and output bus");
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    if (layout.inputBuses.size() > 1)
        layout.inputBuses.getReference (1) = juce::AudioChannelSet::stereo();
    // A refused layout ends the soak only if the plug-in also has fewer than two input channels in
    // total; otherwise it goes on with the layout the plug-in has.
    if (! plugin.setBusesLayout (layout) && plugin.getTotalNumInputChannels() < 2)
        return juce::Result::fail ("the plug-in refuses a stereo layout");

    // A default-constructed File means that no starting state was asked for.
    if (options.stateIn != juce::File())
    {
        juce::MemoryBlock state;
        if (! options.stateIn.loadFileAsData (state))
            return juce::Result::fail ("cannot read state file " + options.stateIn.getFullPathName());
        plugin.setStateInformation (state.getData(), (int) state.getSize());
    }

    // The play head, the offline flag and any starting state are in place before prepareToPlay, so
    // the plug-in can take them into account there.
    plugin.setPlayHead (&playHead);
    plugin.setNonRealtime (true);
    plugin.prepareToPlay (sampleRate, options.blockSize);

    return juce::Result::ok();
}

void SoakRunner::onMessageThread (std::function<void()> work)
{
    juce::MessageManager::callAsync (std::move (work));
}

// Must not be called on the message thread, which would then wait for work only it can run. The
// stage leaves pending exactly once, by compare-and-exchange: either the work starts and the
// caller waits it out, or the caller gives up and the work is skipped.
bool SoakRunner::onMessageThreadAndWait (std::function<void()> work)
{
    // Shared with the call, which may still come after a quit gave up on it.
    enum { pending, running, abandoned };
    struct Call
    {
        std::function<void()> work;
        juce::WaitableEvent done;
        std::atomic<int> stage { pending };
    };
    auto call = std::make_shared<Call>();
    call->work = std::move (work);
    juce::MessageManager::callAsync ([call]
    {
        int expected = pending;
        if (call->stage.compare_exchange_strong (expected, running))
            call->work();
        // Also signalled for abandoned work; the shared pointer keeps the event alive although the
        // caller has left.
        call->done.signal();
    });

    // Work that has begun is waited for: it uses the caller's variables.
    while (! call->done.wait (100))
    {
        // Set anew on each round, because a failed exchange overwrites it with the stage it found.
        int expected = pending;
        if (stopping && call->stage.compare_exchange_strong (expected, abandoned))
            return false;
    }
    return true;
}

void SoakRunner::saveState()
{
    // The plug-in is asked before the lock is taken, so a slow save does not hold up a restore on
    // the other thread. The lock covers just the list, where a ninth chunk pushes out the oldest.
    juce::MemoryBlock chunk;
    plugin.getStateInformation (chunk);
    ++saves;

    const std::lock_guard<std::mutex> lock (chunksLock);
    chunks.push_back (std::move (chunk));
    if (chunks.size() > keptChunks)
        chunks.pop_front();
}

void SoakRunner::restoreSomeState()
{
    // A copy, so that a save on the other thread may drop the chunk from the list while the
    // plug-in is still reading it. With nothing saved yet, which can happen if a restore comes due
    // in the first seconds, the call does nothing and is not counted.
    juce::MemoryBlock chunk;
    {
        const std::lock_guard<std::mutex> lock (chunksLock);   // the pick too: both threads restore
        if (chunks.empty())
            return;
        chunk = chunks[(size_t) restorePicks.nextInt ((int) chunks.size())];
    }
    plugin.setStateInformation (chunk.getData(), (int) chunk.getSize());
    ++restores;
}

void SoakRunner::renderThread()
{
    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto result = renderAll();
    const auto seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;

    // Saves and restores still queued run before this.
    onMessageThread ([this, result, seconds]
    {
        // The play head belongs to this runner, so the plug-in has to let go of it before the
        // owner is told that it may delete the runner.
        plugin.releaseResources();
        plugin.setPlayHead (nullptr);

        // Filled in whatever the result, so the receiver has to look at the result first. The
        // plain counters can be read here because the render loop has ended.
        juce::String summary;
        summary << "soak passed: " << options.soakSeconds << " s of audio at " << sampleRate << " Hz (seed "
                << options.seed << ") in " << juce::String (seconds, 1) << " s, " << (int) blocks << " blocks, "
                << saves.load() << " saves, " << restores.load() << " restores while blocks ran, " << comparisons
                << " fresh instances restored and sample-exact"
                << ", output peak " << juce::String (outputPeak, 3) << " for input peak " << juce::String (inputPeak, 3);
        onFinished (result, summary);
    });
}

juce::Result SoakRunner::renderAll()
{
    const auto total = (juce::int64) std::llround (options.soakSeconds * sampleRate);
    const auto every = [this] (double seconds) { return (juce::int64) std::llround (seconds * sampleRate); };

    Block block (options.blockSize);
    juce::AudioBuffer<float> output (processChannels (plugin), options.blockSize);

    juce::int64 nextSave = every (saveEverySeconds);
    // Uniform between 0 and 34 s, which averages 17 s.
    juce::int64 nextRestore = every (restoreEverySeconds * 2.0 * random.nextDouble());
    // Comparisons fall due at 30 s, 90 s, 150 s and so on; a soak of 30 s or less makes none.
    juce::int64 nextCompare = every (compareEverySeconds / 2.0);

    for (juce::int64 position = 0; position < total;)
    {
        if (stopping)
            return juce::Result::fail ("stopped before the end");
        if (position >= nextCompare)
        {
            if (auto result = compareWithRestored (position); result.failed())
                return result;
            // Counted from the last due time, not from the position, so lateness does not add up.
            // The comparison has moved the position on, possibly past the total, hence the jump
            // back to the loop's test.
            nextCompare += every (compareEverySeconds);
            continue;
        }

        // nextInt gives 0 to blockSize - 1, so sizes run from 1 to blockSize, and the last block
        // is cut to what remains.
        const int numSamples = (int) juce::jmin ((juce::int64) 1 + random.nextInt (options.blockSize), total - position);
        makeBlock (block, position, numSamples);
        if (auto result = processChecked (plugin, block, output, position); result.failed())
            return result;
        playHead.advance (numSamples);
        position += numSamples;

        // Half of them here between two blocks, as a host that saves at a
        // block boundary; the other half on the message thread while the
        // next blocks run.
        if (position >= nextSave)
        {
            if (random.nextBool())
                saveState();
            else
                onMessageThread ([this] { saveState(); });
            nextSave += every (saveEverySeconds);
        }
        if (position >= nextRestore)
        {
            if (random.nextBool())
                restoreSomeState();
            else
                onMessageThread ([this] { restoreSomeState(); });
            nextRestore += every (restoreEverySeconds * 2.0 * random.nextDouble());
        }
    }
    return juce::Result::ok();
}

// Saves the state at a block boundary, restores it into a fresh instance and
// lets both play the same stretch: a host's reset takes both back to no
// history, so every sample must agree.
juce::Result SoakRunner::compareWithRestored (juce::int64& position)
{
    std::unique_ptr<juce::AudioPluginInstance> fresh;
    juce::String error;
    // Kept for the failure message, since the position moves on through the reference.
    const auto savedAt = position;

    // The message queue runs in order, so saves and restores queued earlier are done before this
    // work. The render thread queues no more until the comparison is over, so no restore can
    // change the live instance half way. Capturing locals by reference relies on the wait, which
    // does not return while the work is running.
    const bool made = onMessageThreadAndWait ([&]
    {
        juce::MemoryBlock chunk;
        plugin.getStateInformation (chunk);
        ++saves;

        fresh = loader.load (options.plugin, sampleRate, options.blockSize, error);
        if (fresh == nullptr)
            return;
        if (! fresh->setBusesLayout (plugin.getBusesLayout()))
        {
            error = "a fresh instance refuses the live instance's bus layout";
            fresh.reset();
            return;
        }
        fresh->setNonRealtime (true);
        fresh->setStateInformation (chunk.getData(), (int) chunk.getSize());

        // Both instances read the same play head, so each pair of blocks sees the same transport
        // position.
        fresh->setPlayHead (&playHead);
        fresh->prepareToPlay (sampleRate, options.blockSize);
    });
    if (! made)
        return juce::Result::fail ("stopped before the end");
    if (fresh == nullptr)
        return juce::Result::fail ("cannot make a fresh instance to restore the state into: " + error);

    // A restore takes effect with the next block; the host's reset then
    // takes both instances back to no history.
    {
        juce::AudioBuffer<float> silence (processChannels (*fresh), options.blockSize);
        silence.clear();
        juce::MidiBuffer midi;
        fresh->processBlock (silence, midi);
    }
    if (! onMessageThreadAndWait ([&]
        {
            plugin.reset();
            fresh->reset();
        }))
    {
        fresh.release();   // quitting: left to the process's end rather than deleted off the message thread
        return juce::Result::fail ("stopped before the end");
    }
    Block block (options.blockSize);
    juce::AudioBuffer<float> live (processChannels (plugin), options.blockSize);
    juce::AudioBuffer<float> restored (processChannels (*fresh), options.blockSize);
    // At 48000 Hz, a save at sample 1440000 gives a settling stretch up to 1464000 and a
    // comparison up to 1560000.
    const auto compareFrom = position + (juce::int64) std::llround (compareSettleSeconds * sampleRate);
    const auto end = compareFrom + (juce::int64) std::llround (compareSeconds * sampleRate);
    // A failure ends the loop instead of returning, so that the fresh instance is still released
    // and deleted on the message thread below.
    auto result = juce::Result::ok();

    while (position < end && result.wasOk())
    {
        // Blocks end where the comparison starts, so a block is compared whole or not at all.
        const auto blockEnd = position < compareFrom ? compareFrom : end;
        const int numSamples = (int) juce::jmin ((juce::int64) 1 + random.nextInt (options.blockSize), blockEnd - position);
        makeBlock (block, position, numSamples);
        // The automation holds still, so that band mode switched on here does
        // not start from a filter memory the live instance kept from long ago.
        block.changes.clear();
        // The script's changes reach the fresh instance too.
        result = processChecked (plugin, block, live, position);
        if (result.wasOk())
            result = processChecked (*fresh, block, restored, -1);

        for (int ch = 0; ch < plugin.getMainBusNumOutputChannels() && result.wasOk() && position >= compareFrom; ++ch)
        {
            const int index = plugin.getChannelIndexInProcessBlockBuffer (false, 0, ch);
            for (int i = 0; i < numSamples; ++i)
            {
                const float a = live.getSample (index, i), b = restored.getSample (index, i);
                // Exact, with no tolerance. NaN is unequal even to itself, so a pair of NaNs needs
                // the extra test to count as equal.
                if (a != b && ! (std::isnan (a) && std::isnan (b)))
                {
                    result = juce::Result::fail ("a fresh instance restored from the state saved at "
                                                 + timeText (savedAt, sampleRate) + " sounds different from the saved one at "
                                                 + timeText (position + i, sampleRate) + ", channel " + juce::String (ch)
                                                 + ": " + juce::String (b, 9) + " instead of " + juce::String (a, 9));
                    break;
                }
            }
        }

        // Only once both instances have played the block; moving it between them would show them
        // different positions.
        playHead.advance (numSamples);
        position += numSamples;
    }

    if (! onMessageThreadAndWait ([&]
        {
            fresh->releaseResources();
            fresh.reset();
        }))
        fresh.release();   // quitting, as above
    ++comparisons;
    return result;
}

// The order of the random draws here is part of the script: an added or moved draw changes
// everything that follows for the same seed.
void SoakRunner::makeBlock (Block& block, juce::int64 position, int numSamples)
{
    block.numSamples = numSamples;
    input.render (position, numSamples, block.pad, block.kick);
    for (int ch = 0; ch < 2; ++ch)
        inputPeak = juce::jmax (inputPeak, block.pad.getMagnitude (ch, 0, numSamples));
    // The running peak, not this block's own, so a tail that rings on under a quieter input is
    // still held against the louder input that caused it.
    block.inputPeak = inputPeak;

    const double blockSeconds = numSamples / sampleRate;
    const auto& parameters = plugin.getParameters();
    block.changes.clear();
    for (int i = 0; i < parameters.size(); ++i)
    {
        // A rate turned into a chance per block: 480 samples at 48000 Hz last 0.01 s, so each
        // parameter changes with a chance of 0.02, about twice a second.
        if (random.nextDouble() >= automationChangesPerSecond * blockSeconds)
            continue;
        // The ends of the range are where stepped values are cut.
        const int pick = random.nextInt (10);
        // One pick in ten gives exactly 0, one in ten exactly 1, the rest a value in between.
        block.changes.push_back ({ i, pick == 0 ? 0.0f : pick == 1 ? 1.0f : random.nextFloat() });
    }

    block.midi.clear();
    const auto end = position + numSamples;
    for (auto off = pendingNoteOffs.begin(); off != pendingNoteOffs.end();)
    {
        // The end is the next block's first sample, so a note-off due exactly there waits for that
        // block.
        if (off->first < end)
        {
            block.midi.addEvent (juce::MidiMessage::noteOff (midiChannel, off->second), (int) (off->first - position));
            off = pendingNoteOffs.erase (off);
        }
        else
        {
            ++off;
        }
    }
    // Each pass needs a new lucky draw, with a chance of 0.04 for a block of 0.01 s. From a
    // quarter second up the draw always succeeds, and then the limit of 16 pending notes or the
    // one-in-fifty break ends the loop.
    while (random.nextDouble() < notesPerSecond * blockSeconds && pendingNoteOffs.size() < 16)
    {
        const int offset = random.nextInt (numSamples);
        // Notes 36 to 96. The velocity below starts at 1, because a note-on with velocity 0 means
        // note-off in MIDI.
        const int note = 36 + random.nextInt (61);
        block.midi.addEvent (juce::MidiMessage::noteOn (midiChannel, note, (juce::uint8) (1 + random.nextInt (127))), offset);
        // From 0.02 s to just under 1.02 s, or 960 to 48959 samples at 48000 Hz.
        const auto length = (juce::int64) ((0.02 + random.nextDouble()) * sampleRate);
        pendingNoteOffs.push_back ({ position + offset + length, note });
        if (random.nextInt (50) == 0)
            break;
    }
    // About once in 100 s. The pending note-offs stay listed and are still sent later, for notes
    // that are already silent.
    if (random.nextDouble() < 0.01 * blockSeconds)
        block.midi.addEvent (juce::MidiMessage::allNotesOff (midiChannel), numSamples - 1);
}

juce::Result SoakRunner::processChecked (juce::AudioPluginInstance& instance, Block& block,
                                         juce::AudioBuffer<float>& output, juce::int64 position)
{
    const int numSamples = block.numSamples;
    // Refers to the caller's memory without copying, cut to this block's length, so the caller
    // finds the result in its own output buffer.
    juce::AudioBuffer<float> buffer (output.getArrayOfWritePointers(), output.getNumChannels(), numSamples);
    // Removes the previous block's output and leaves channels that get no input silent.
    buffer.clear();

    for (int ch = 0; ch < instance.getMainBusNumInputChannels() && ch < 2; ++ch)
        buffer.copyFrom (instance.getChannelIndexInProcessBlockBuffer (true, 0, ch), 0, block.pad, ch, 0, numSamples);
    if (instance.getBusCount (true) > 1)
        if (auto* sidechain = instance.getBus (true, 1); sidechain != nullptr && sidechain->isEnabled())
            for (int ch = 0; ch < sidechain->getNumberOfChannels() && ch < 2; ++ch)
                buffer.copyFrom (instance.getChannelIndexInProcessBlockBuffer (true, 1, ch), 0, block.kick, ch, 0, numSamples);

    const auto& parameters = instance.getParameters();
    for (const auto& change : block.changes)
        if (change.index < parameters.size())
            parameters[change.index]->setValue (change.value);

    // The plug-in may write into the MIDI it is given; each instance gets the script's own.
    juce::MidiBuffer midi (block.midi);
    instance.processBlock (buffer, midi);
    // The caller judges this output against the live instance's, so it counts neither as a block
    // nor towards the output peak.
    if (position < 0)
        return juce::Result::ok();

    ++blocks;
    return checkOutput (instance, buffer, block.inputPeak, position);
}

juce::Result SoakRunner::checkOutput (juce::AudioPluginInstance& instance, const juce::AudioBuffer<float>& buffer,
                                      float peakSoFar, juce::int64 position)
{
    for (int ch = 0; ch < instance.getMainBusNumOutputChannels(); ++ch)
    {
        const int index = instance.getChannelIndexInProcessBlockBuffer (false, 0, ch);
        const float* samples = buffer.getReadPointer (index);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float x = samples[i];
            const auto where = [&] { return " at " + timeText (position + i, sampleRate) + ", channel " + juce::String (ch); };

            // Tested first, because every ordered comparison with NaN is false and the peak limit
            // below would let it through.
            if (std::isnan (x))
                return juce::Result::fail ("NaN in the output" + where());
            if (std::isinf (x))
                return juce::Result::fail ("infinite sample in the output" + where());
            // Exact zero has a class of its own and passes; this catches nonzero values below
            // about 1.18e-38.
            if (std::fpclassify (x) == FP_SUBNORMAL)
                return juce::Result::fail ("denormal sample " + juce::String (x, 12) + " in the output" + where());
            if (std::abs (x) > peakFactor * peakSoFar)
                return juce::Result::fail ("output sample " + juce::String (x, 6) + where() + " is above twice the input peak "
                                           + juce::String (peakSoFar, 6));
            outputPeak = juce::jmax (outputPeak, std::abs (x));
        }
    }
    return juce::Result::ok();
}
