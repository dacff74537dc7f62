#include "audio/processor/AudioProcessor.h"
#include "framework/tasks/TaskQueue.h"
#include "plugin_state/document/PluginState.h"
#include "support/DocumentEdits.h"
#include "support/DocumentTrees.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

float inputAt (int channel, int i) { return 0.5f + 0.3f * std::sin (0.013f * (float) i + (float) channel); }

PluginState& messageDocumentOf (AudioProcessor& processor)
{
    return *static_cast<PluginState*> (processor.getServiceProvider().getService<PluginStateBase> (ServiceDomain::message));
}

// Moves a processor's audio document away from the defaults: another used
// wave with its own points, mix, band and loop length.
void editAwayFromDefaults (AudioProcessor& processor)
{
    auto& document = *processor.getAudioDocument();
    DocumentEdits::set (document.usedWave, static_cast<Defs::WaveId> (2));
    ASSERT_TRUE (DocumentEdits::setWavePoints (document, 2, { { 0, -0.5f, 3 }, { 3000, 1.0f, 1 }, { 7000, 0.2f, 2 } }));
    DocumentEdits::set (document.mix, 0.6f);
    DocumentEdits::set (document.bandOn, true);
    DocumentEdits::set (document.loopLength, static_cast<Defs::LfoLength> (1));
}

// Renders `blocks` blocks of the same input at 120 bpm from beat 0.
std::vector<float> render (AudioProcessor& processor, int blocks)
{
    TestPlayHead head;
    processor.setPlayHead (&head);
    processor.prepareToPlay (rate, blockSize);
    std::vector<float> out;
    juce::MidiBuffer midi;

    for (int b = 0; b < blocks; ++b)
    {
        head.play (120.0, b * blockSize * 2.0 / rate);
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, inputAt (c, b * blockSize + i));
        processor.processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            out.insert (out.end(), buffer.getReadPointer (c), buffer.getReadPointer (c) + blockSize);
    }

    processor.setPlayHead (nullptr);
    return out;
}

juce::MemoryBlock savedState (AudioProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return chunk;
}
} // namespace

TEST (StateRestore, aRestoredStateSoundsIdenticalToTheSavedOne)
{
    AudioProcessor original;
    editAwayFromDefaults (original);
    const auto chunk = savedState (original);
    ASSERT_GT (chunk.getSize(), 6u);
    EXPECT_EQ (std::string (static_cast<const char*> (chunk.getData()), 6), std::string ("#zip#\0", 6));

    AudioProcessor restored;
    restored.setStateInformation (chunk.getData(), (int) chunk.getSize());

    // The message copy at once; the audio copy by the next block.
    EXPECT_TRUE (sameMembers (messageDocumentOf (restored), *original.getAudioDocument()));

    AudioProcessor untouched;
    const auto expected = render (original, 40);
    const auto actual = render (restored, 40);
    EXPECT_TRUE (sameMembers (*restored.getAudioDocument(), *original.getAudioDocument()));
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ (actual[i], expected[i]) << "sample " << i;

    // Real state: the default sounds different.
    const auto byDefault = render (untouched, 40);
    double difference = 0;
    for (size_t i = 0; i < expected.size(); ++i)
        difference = std::max (difference, (double) std::abs (byDefault[i] - expected[i]));
    EXPECT_GT (difference, 0.05);
}

TEST (StateRestore, aSaveRightAfterARestoreGivesTheRestoredState)
{
    AudioProcessor original;
    editAwayFromDefaults (original);
    const auto chunk = savedState (original);

    // No block and no timer between the two calls.
    AudioProcessor restored;
    restored.setStateInformation (chunk.getData(), (int) chunk.getSize());
    const auto again = savedState (restored);

    AudioProcessor third;
    third.setStateInformation (again.getData(), (int) again.getSize());
    third.getAudioQueue()->runPending();
    EXPECT_TRUE (sameMembers (*third.getAudioDocument(), *original.getAudioDocument()));
}

TEST (StateRestore, aBadChunkLeavesTheLiveStateAsItWas)
{
    AudioProcessor processor;
    editAwayFromDefaults (processor);
    const auto before = membersTree (*processor.getAudioDocument());

    const char garbage[] = "\x05\x00\x00\x00 not a state chunk at all";
    processor.setStateInformation (garbage, (int) sizeof (garbage));
    processor.setStateInformation (nullptr, 0);
    processor.setStateInformation (garbage, -3);
    processor.getAudioQueue()->runPending();

    EXPECT_TRUE (membersTree (*processor.getAudioDocument()).isEquivalentTo (before));
}

// Under ThreadSanitizer: the restore and the save run on a host thread while
// the audio thread runs blocks (under the callback lock, as JUCE's wrappers
// call them) and the message thread runs its timer's queue.
TEST (StateRestoreThreaded, aRestoreFromAHostThreadWhileBlocksRunTakesEffectOnBothCopies)
{
    AudioProcessor source;
    editAwayFromDefaults (source);
    const auto edited = savedState (source);
    AudioProcessor plain;
    const auto defaults = savedState (plain);

    AudioProcessor processor;
    processor.prepareToPlay (rate, blockSize);

    std::atomic<bool> running { true };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        while (running.load())
        {
            buffer.clear();
            const juce::ScopedLock lock (processor.getCallbackLock());
            processor.processBlock (buffer, midi);
        }
    });

    std::atomic<bool> hostDone { false };
    juce::MemoryBlock lastSaved;
    std::thread host ([&]
    {
        for (int i = 0; i < 20; ++i)
        {
            const auto& chunk = (i % 2 == 0) ? defaults : edited;
            processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
            processor.getStateInformation (lastSaved);
        }
        hostDone = true;
    });

    // The message thread meanwhile, as its timer would.
    while (! hostDone.load())
        processor.getMessageQueue()->runPending();

    host.join();
    running = false;
    audio.join();
    processor.getAudioQueue()->runPending();
    processor.getMessageQueue()->runPending();

    // The last restore was the edited state: both copies hold it, and so did
    // the save made right after it.
    EXPECT_TRUE (sameMembers (*processor.getAudioDocument(), *source.getAudioDocument()));
    EXPECT_TRUE (sameMembers (messageDocumentOf (processor), *source.getAudioDocument()));
    AudioProcessor check;
    check.setStateInformation (lastSaved.getData(), (int) lastSaved.getSize());
    EXPECT_TRUE (sameMembers (messageDocumentOf (check), *source.getAudioDocument()));
}

TEST (StateRestoreThreaded, aRestoreWhileTheMessageThreadIsBlockedNeitherWaitsNorIsLost)
{
    AudioProcessor source;
    editAwayFromDefaults (source);
    const auto edited = savedState (source);

    AudioProcessor processor;
    const auto before = membersTree (messageDocumentOf (processor));

    // The message thread (this one) waits for the host thread throughout.
    juce::MemoryBlock saved;
    std::thread host ([&]
    {
        processor.setStateInformation (edited.getData(), (int) edited.getSize());
        processor.getStateInformation (saved);
    });
    host.join();

    // The save already holds the restored state; the message copy was not
    // touched from the host thread and follows once the message queue runs.
    AudioProcessor check;
    check.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_TRUE (sameMembers (messageDocumentOf (check), *source.getAudioDocument()));
    EXPECT_TRUE (membersTree (messageDocumentOf (processor)).isEquivalentTo (before));

    processor.getMessageQueue()->runPending();
    EXPECT_TRUE (sameMembers (messageDocumentOf (processor), *source.getAudioDocument()));
    EXPECT_TRUE (sameMembers (*processor.getAudioDocument(), *source.getAudioDocument()));
}
