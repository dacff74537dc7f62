/*
 * Checks that a program name ends up the same in the places it can be read: the audio document,
 * the message document, the processor's own getProgramName and a saved chunk. Names enter by host
 * rename, state restore, preset load or an edit of the message document. The helpers then stand in
 * for the threads: runBlock lets the audio side take a pending change, and runMessageQueue lets
 * the message copy catch up. A listener counts program-change reports, which are expected only
 * when the change did not come from the host.
 */
#include "audio/processor/AudioProcessor.h"
#include "framework/tasks/TaskQueue.h"
#include "plugin_state/document/PluginState.h"
#include "plugin_state/presets/PresetFile.h"
#include "plugin_state/chunk/StateChunkReader.h"
#include "support/AudioThreadGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace
{
// Counts the host notifications that say the program changed.
struct ProgramChangeCounter : public juce::AudioProcessorListener
{
    // Registers itself for its whole lifetime, so the processor must outlive it. The tests declare
    // the counter after the processor, and reverse destruction then removes the listener first.
    explicit ProgramChangeCounter (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~ProgramChangeCounter() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        // The same callback also carries other kinds of change, such as latency, so the flag
        // decides what counts.
        if (details.programChanged)
            ++count;
    }

    juce::AudioProcessor& processor;
    // Atomic because a notification can arrive on a different thread from the one that reads the
    // total.
    std::atomic<int> count { 0 };
};

PluginState& messageDocumentOf (AudioProcessor& processor)
{
    // The service is looked up by its base type, and the unchecked cast relies on the message
    // domain holding a PluginState.
    return *static_cast<PluginState*> (processor.getServiceProvider().getService<PluginStateBase> (ServiceDomain::message));
}

juce::String audioName (AudioProcessor& processor) { return processor.getAudioDocument()->metaData.programName.getValue(); }
juce::String messageName (AudioProcessor& processor) { return messageDocumentOf (processor).metaData.programName.getValue(); }

// What the message thread's timer does for the message copy.
void runMessageQueue (AudioProcessor& processor)
{
    // Runs the pending tasks on the calling thread, which lets a test choose exactly when the
    // message copy catches up.
    processor.getProductFactory().getService<TaskQueue> (ServiceDomain::message)->runPending();
}

juce::MemoryBlock save (AudioProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return chunk;
}

juce::String savedProgramName (const juce::MemoryBlock& chunk)
{
    const auto outcome = StateChunkReader ("PluginState").read (chunk.getData(), chunk.getSize());
    EXPECT_TRUE (outcome.tree.isValid());
    // A missing property would convert to an empty string, so its absence is reported separately
    // from a wrong name.
    EXPECT_TRUE (outcome.tree.hasProperty ("ProgramName"));
    return outcome.tree.getProperty ("ProgramName").toString();
}

// A processor's state under a host-given name, as a chunk.
juce::MemoryBlock chunkNamed (const juce::String& name)
{
    // No block and no queue runs here, so the chunk has the new name only because saving takes in
    // the pending rename. The source processor is gone when the function returns; the chunk keeps
    // its own bytes.
    AudioProcessor source;
    source.changeProgramName (0, name);
    return save (source);
}

bool loadPreset (AudioProcessor& processor, const juce::MemoryBlock& chunk)
{
    juce::MemoryOutputStream file;
    PresetFile::writeBankFile (file, chunk);
    // The false makes the stream read the output stream's memory without copying it, so file has
    // to stay alive and unchanged until the load is done.
    juce::MemoryInputStream in (file.getData(), file.getDataSize(), false);
    return PresetFile::load (processor.getServiceProvider(), in, {});
}

void runBlock (AudioProcessor& processor)
{
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    const juce::ScopedLock lock (processor.getCallbackLock());
    processor.processBlock (buffer, midi);
}
} // namespace

TEST (ProgramName, aNewInstanceCarriesTheDefaultDocumentsName)
{
    AudioProcessor processor;
    EXPECT_EQ (processor.getProgramName (0), "Init");
    EXPECT_EQ (messageName (processor), "Init");
    EXPECT_EQ (audioName (processor), "Init");
}

TEST (ProgramName, aHostRenameReachesBothCopiesAndTheSaveWithoutAnEcho)
{
    AudioProcessor processor;
    ProgramChangeCounter heard (processor);

    // The name is read back before any block or queue has run, so the host must not have to wait
    // for either copy.
    processor.changeProgramName (0, "Kick Pump");
    EXPECT_EQ (processor.getProgramName (0), "Kick Pump");

    // The save takes in what is still on its way to the audio copy.
    EXPECT_EQ (savedProgramName (save (processor)), "Kick Pump");
    // Still no block has run: the save itself brought the rename into the audio document.
    EXPECT_EQ (audioName (processor), "Kick Pump");
    runMessageQueue (processor);
    EXPECT_EQ (messageName (processor), "Kick Pump");
    EXPECT_EQ (processor.getProgramName (0), "Kick Pump");

    // The same name again changes nothing.
    processor.changeProgramName (0, "Kick Pump");
    runBlock (processor);
    runMessageQueue (processor);
    EXPECT_EQ (messageName (processor), "Kick Pump");
    EXPECT_EQ (heard.count.load(), 0);
}

TEST (ProgramName, onlyANewProgramTheHostDidNotSetIsReported)
{
    const auto chunk = chunkNamed ("Deep Duck");

    struct Case
    {
        const char* change;
        std::function<void (AudioProcessor&)> make;
        juce::String expectedName;
        int expectedReports;
    };
    const Case cases[] = {
        { "host restore", [&] (AudioProcessor& p) { p.setStateInformation (chunk.getData(), (int) chunk.getSize()); }, "Deep Duck", 0 },
        { "preset load", [&] (AudioProcessor& p) { EXPECT_TRUE (loadPreset (p, chunk)); }, "Deep Duck", 1 },
        { "host rename", [] (AudioProcessor& p) { p.changeProgramName (0, "Renamed"); }, "Renamed", 0 },
        { "user edit",
          [] (AudioProcessor& p)
          {
              // Writes straight into the message document as a message-side change, so here the
              // name travels the other way, from the message copy to the audio copy.
              messageDocumentOf (p).metaData.programName.getSimpleModifier().set (
                  "Edited", StateUpdateContext::ofKind (StateUpdateContext::messageChange));
          },
          "Edited", 1 },
    };

    for (const auto& c : cases)
    {
        // Each case gets a new processor and counter, so no name or report carries over from the
        // case before.
        AudioProcessor processor;
        ProgramChangeCounter heard (processor);
        c.make (processor);

        // Checked once before the block and queue run and again after them: the new name must show
        // at once, and the copies catching up must not bring back the old one.
        EXPECT_EQ (processor.getProgramName (0), c.expectedName) << c.change;
        runBlock (processor);
        runMessageQueue (processor);
        EXPECT_EQ (processor.getProgramName (0), c.expectedName) << c.change;
        EXPECT_EQ (audioName (processor), c.expectedName) << c.change;
        EXPECT_EQ (messageName (processor), c.expectedName) << c.change;
        EXPECT_EQ (savedProgramName (save (processor)), c.expectedName) << c.change;
        // Read last, so a late or repeated report from the block, the queue or the save would also
        // be counted.
        EXPECT_EQ (heard.count.load(), c.expectedReports) << c.change;
    }
}

TEST (ProgramName, aRestoreOffTheMessageThreadIsReadBackAtOnce)
{
    const auto chunk = chunkNamed ("Side Duck");
    AudioProcessor processor;
    ProgramChangeCounter heard (processor);

    // Joining at once means nothing runs concurrently; the only difference from a plain restore is
    // the thread that makes the call.
    std::thread ([&] { processor.setStateInformation (chunk.getData(), (int) chunk.getSize()); }).join();
    EXPECT_EQ (processor.getProgramName (0), "Side Duck");

    runBlock (processor);
    runMessageQueue (processor);
    EXPECT_EQ (messageName (processor), "Side Duck");
    EXPECT_EQ (processor.getProgramName (0), "Side Duck");
    EXPECT_EQ (heard.count.load(), 0);
}

// Both copies end with the name of whichever came last, the host's rename
// or a preset loaded on the message thread, however the audio side
// interleaves them.
TEST (ProgramName, theLaterOfARenameAndAPresetLoadWinsOnBothCopies)
{
    const auto chunk = chunkNamed ("Preset Name");

    {
        AudioProcessor processor;
        processor.changeProgramName (0, "Host Name");
        ASSERT_TRUE (loadPreset (processor, chunk));
        runBlock (processor);
        runMessageQueue (processor);
        EXPECT_EQ (audioName (processor), "Preset Name");
        EXPECT_EQ (messageName (processor), "Preset Name");
        EXPECT_EQ (processor.getProgramName (0), "Preset Name");
    }
    {
        AudioProcessor processor;
        ASSERT_TRUE (loadPreset (processor, chunk));
        // Same two steps in the opposite order, with no block or queue run between them, so both
        // changes are pending together when the audio side first runs.
        processor.changeProgramName (0, "Host Name");
        runBlock (processor);
        runMessageQueue (processor);
        EXPECT_EQ (audioName (processor), "Host Name");
        EXPECT_EQ (messageName (processor), "Host Name");
        EXPECT_EQ (processor.getProgramName (0), "Host Name");
    }
}

// The rename's text and its recorded change are made on the host's thread;
// the block that applies it only moves references.
TEST (ProgramName, aBlockApplyingARenameAllocatesNothing)
{
    if (! AudioThreadGuard::isAvailable())
        GTEST_SKIP() << "the sanitizer owns the allocator";

    AudioProcessor processor;
    // Preparation and the buffers come before the measured scope, so their allocations are not
    // counted.
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    for (int i = 0; i < 20; ++i)
    {
        processor.changeProgramName (0, "Name " + juce::String (i));
        runMessageQueue (processor);
        buffer.clear();
        const juce::ScopedLock lock (processor.getCallbackLock());
        // Opened after the rename, the queue run and the lock, so the count covers the block
        // alone.
        AudioThreadGuard::Scope scope;
        processor.processBlock (buffer, midi);
        EXPECT_EQ (scope.counts().allocations, 0) << "rename " << i;
    }
    // The loop ends at i = 19. Finding that name in the audio document shows that the blocks
    // really applied renames, and did not reach zero allocations by skipping them.
    EXPECT_EQ (audioName (processor), "Name 19");
}

TEST (ProgramNameThreaded, renamesFromAHostThreadWhileBlocksRun)
{
    AudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    ProgramChangeCounter heard (processor);

    std::atomic<bool> stop { false };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        while (! stop.load())
        {
            buffer.clear();
            // Taken anew for each block and released at the end of the pass, which gives the other
            // threads a chance to get in between blocks.
            const juce::ScopedLock lock (processor.getCallbackLock());
            processor.processBlock (buffer, midi);
        }
    });

    constexpr int renames = 500;
    std::atomic<bool> hostDone { false };
    std::thread host ([&]
    {
        for (int i = 0; i < renames; ++i)
        {
            processor.changeProgramName (0, "Name " + juce::String (i));
            // This thread has already renamed at least once, so unlike the message thread it may
            // no longer see "Init".
            EXPECT_TRUE (processor.getProgramName (0).startsWith ("Name "));
        }
        hostDone = true;
    });

    // The message thread reads the name and runs its queue meanwhile.
    while (! hostDone.load())
    {
        runMessageQueue (processor);
        const auto seen = processor.getProgramName (0);
        EXPECT_TRUE (seen == "Init" || seen.startsWith ("Name ")) << seen;
    }

    host.join();
    // The audio thread stops only after the host thread has finished, so blocks run alongside
    // every rename, while the final checks run with no other test thread active.
    stop = true;
    audio.join();

    const juce::String last ("Name " + juce::String (renames - 1));
    // The last rename, "Name 499", may have come after the final block, in which case the save has
    // to take it in.
    EXPECT_EQ (savedProgramName (save (processor)), last);
    runMessageQueue (processor);
    EXPECT_EQ (messageName (processor), last);
    EXPECT_EQ (processor.getProgramName (0), last);
    EXPECT_EQ (heard.count.load(), 0);
}
