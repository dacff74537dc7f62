#include "audio/processor/AudioProcessor.h"
#include "audio/host/ParameterQuantification.h"
#include "framework/tasks/TaskQueue.h"
#include "plugin_state/document/PluginState.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

// What a host reads from the parameters right after it restored a state: the
// restored values, on whatever thread it restored, however late the message
// copy of the document follows; and host automation after the restore still
// wins over it.

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

// The bound slots, in slot order: Loop Length, Used Wave, Band On, Band
// Frequency, Mix.
constexpr std::array<int, 5> boundSlots { 1, 3, 8, 9, 11 };
constexpr int mixSlot = 11;
using Values = std::array<float, boundSlots.size()>;

PluginState& messageDocumentOf (AudioProcessor& processor)
{
    return *static_cast<PluginState*> (processor.getServiceProvider().getService<PluginStateBase> (ServiceDomain::message));
}

// What the host should read for a document: stepped members through the
// legacy mapping, continuous ones as they are.
Values hostValuesOf (const PluginState& document)
{
    const auto& q = ParameterQuantification::Provider<ParameterQuantification::Legacy>::getInstance();
    return { q.normalisedFromIndex (document.loopLength.getIndex(), 4), q.normalisedFromIndex (document.usedWave.getIndex(), 16),
             q.normalisedFromIndex (document.bandOn.getIndex(), 2), document.bandFrequency.getNormalised(),
             document.mix.getNormalised() };
}

Values read (AudioProcessor& processor)
{
    Values values {};
    for (size_t i = 0; i < boundSlots.size(); ++i)
        values[i] = processor.getParameters()[boundSlots[i]]->getValue();
    return values;
}

void setRandomValues (AudioProcessor& processor, juce::Random& random)
{
    for (auto slot : boundSlots)
        processor.getParameters()[slot]->setValue (random.nextFloat());
}

void expectValues (const Values& actual, const Values& expected, const char* when)
{
    for (size_t i = 0; i < boundSlots.size(); ++i)
        EXPECT_EQ (actual[i], expected[i]) << when << ", slot " << boundSlots[i];
}

void runBlock (AudioProcessor& processor)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    buffer.clear();
    juce::MidiBuffer midi;
    const juce::ScopedLock lock (processor.getCallbackLock());
    processor.processBlock (buffer, midi);
}

// A state saved after the host set random values, with the values the host
// should read once it is restored.
struct SavedState
{
    juce::MemoryBlock chunk;
    Values expected {};
};

SavedState savedWithRandomValues (juce::int64 seed)
{
    AudioProcessor source;
    juce::Random random (seed);
    setRandomValues (source, random);
    SavedState saved;
    source.getStateInformation (saved.chunk); // takes the host values in first
    saved.expected = hostValuesOf (*source.getAudioDocument());
    return saved;
}

// Counts the host notifications of each bound slot.
struct NotificationCounter : juce::AudioProcessorParameter::Listener
{
    explicit NotificationCounter (AudioProcessor& p) : processor (p)
    {
        for (auto slot : boundSlots)
            processor.getParameters()[slot]->addListener (this);
    }
    ~NotificationCounter() override
    {
        for (auto slot : boundSlots)
            processor.getParameters()[slot]->removeListener (this);
    }
    void parameterValueChanged (int index, float) override { ++counts[(size_t) index]; }
    void parameterGestureChanged (int, bool) override {}
    int total() const
    {
        int sum = 0;
        for (const auto& count : counts)
            sum += count.load();
        return sum;
    }

    AudioProcessor& processor;
    std::array<std::atomic<int>, 12> counts {};
};

using Restore = void (*) (AudioProcessor&, const juce::MemoryBlock&);
struct RestoreCall
{
    const char* name;
    Restore restore;
};
const RestoreCall restoreCalls[] = {
    { "setStateInformation",
      [] (AudioProcessor& p, const juce::MemoryBlock& c) { p.setStateInformation (c.getData(), (int) c.getSize()); } },
    { "setCurrentProgramStateInformation",
      [] (AudioProcessor& p, const juce::MemoryBlock& c) { p.setCurrentProgramStateInformation (c.getData(), (int) c.getSize()); } },
};
} // namespace

TEST (RestoredParameters, theHostReadsTheRestoredValuesAsSoonAsTheRestoreReturns)
{
    for (const auto& call : restoreCalls)
    {
        for (juce::int64 seed = 1; seed <= 4; ++seed)
        {
            SCOPED_TRACE (juce::String (call.name) + ", seed " + juce::String (seed));
            const auto saved = savedWithRandomValues (seed);

            AudioProcessor processor;
            processor.prepareToPlay (rate, blockSize);
            juce::Random others (seed + 1000);
            setRandomValues (processor, others);
            runBlock (processor);

            NotificationCounter notified (processor);
            call.restore (processor, saved.chunk);
            expectValues (read (processor), saved.expected, "at once");

            // Each slot whose value changed was told once, and the copies
            // catching up tell nothing more.
            const int toldByRestore = notified.total();
            EXPECT_GT (toldByRestore, 0);
            for (auto slot : boundSlots)
                EXPECT_LE (notified.counts[(size_t) slot].load(), 1) << "slot " << slot;
            runBlock (processor);
            processor.getMessageQueue()->runPending();
            expectValues (read (processor), saved.expected, "after both copies took it");
            EXPECT_EQ (notified.total(), toldByRestore);
            expectValues (hostValuesOf (*processor.getAudioDocument()), saved.expected, "audio copy");
            expectValues (hostValuesOf (messageDocumentOf (processor)), saved.expected, "message copy");
        }
    }
}

TEST (RestoredParameters, aFailedRestoreLeavesEveryParameterAsItWas)
{
    AudioProcessor processor;
    processor.prepareToPlay (rate, blockSize);
    juce::Random random (7);
    setRandomValues (processor, random);
    runBlock (processor);
    const auto before = read (processor);

    NotificationCounter notified (processor);
    const char garbage[] = "\x05\x00\x00\x00 not a state chunk at all";
    const char brokenZip[] = "#zip#\0\x78\x9c garbage";
    processor.setStateInformation (garbage, (int) sizeof (garbage));
    processor.setStateInformation (brokenZip, (int) sizeof (brokenZip));
    processor.setCurrentProgramStateInformation (garbage, (int) sizeof (garbage));

    expectValues (read (processor), before, "after failed restores");
    runBlock (processor);
    processor.getMessageQueue()->runPending();
    expectValues (read (processor), before, "after the queues ran");
    EXPECT_EQ (notified.total(), 0);
}

TEST (RestoredParameters, aHostValueSetRightAfterTheRestoreWins)
{
    const auto saved = savedWithRandomValues (11);
    AudioProcessor processor;
    processor.prepareToPlay (rate, blockSize);

    processor.setStateInformation (saved.chunk.getData(), (int) saved.chunk.getSize());
    processor.getParameters()[mixSlot]->setValue (0.125f);
    runBlock (processor);
    processor.getMessageQueue()->runPending();

    auto expected = saved.expected;
    expected.back() = 0.125f;
    expectValues (read (processor), expected, "parameters");
    expectValues (hostValuesOf (*processor.getAudioDocument()), expected, "audio copy");
    expectValues (hostValuesOf (messageDocumentOf (processor)), expected, "message copy");
}

// Under ThreadSanitizer: the host restores and reads from its own thread
// while the audio thread runs blocks (under the callback lock, as JUCE's
// wrappers call them) and this thread, the message thread, runs its queue.
TEST (RestoredParametersThreaded, aRestoreFromAHostThreadWhileBlocksRunIsReadAtOnce)
{
    std::vector<SavedState> states;
    for (juce::int64 seed = 1; seed <= 6; ++seed)
        states.push_back (savedWithRandomValues (seed));

    AudioProcessor processor;
    processor.prepareToPlay (rate, blockSize);

    std::atomic<bool> running { true };
    std::thread audio ([&]
    {
        while (running.load())
            runBlock (processor);
    });

    std::atomic<bool> hostDone { false };
    std::vector<Values> readAtOnce (states.size());
    std::thread host ([&]
    {
        juce::Random others (99);
        for (size_t i = 0; i < states.size(); ++i)
        {
            setRandomValues (processor, others);
            processor.setStateInformation (states[i].chunk.getData(), (int) states[i].chunk.getSize());
            readAtOnce[i] = read (processor);
        }
        // Automation right after the last restore.
        processor.getParameters()[mixSlot]->setValue (0.375f);
        hostDone = true;
    });

    while (! hostDone.load())
        processor.getMessageQueue()->runPending();

    host.join();
    running = false;
    audio.join();

    for (size_t i = 0; i < states.size(); ++i)
        expectValues (readAtOnce[i], states[i].expected, ("restore " + std::to_string (i)).c_str());

    runBlock (processor);
    processor.getMessageQueue()->runPending();
    auto expected = states.back().expected;
    expected.back() = 0.375f;
    expectValues (read (processor), expected, "parameters at the end");
    expectValues (hostValuesOf (*processor.getAudioDocument()), expected, "audio copy at the end");
    expectValues (hostValuesOf (messageDocumentOf (processor)), expected, "message copy at the end");
}

TEST (RestoredParametersThreaded, aRestoreWhileTheMessageThreadIsBlockedIsReadAtOnce)
{
    const auto saved = savedWithRandomValues (21);
    AudioProcessor processor;
    processor.prepareToPlay (rate, blockSize);
    juce::Random others (22);
    setRandomValues (processor, others);
    runBlock (processor);

    NotificationCounter notified (processor);
    Values readAtOnce {};
    int toldByRestore = 0;

    // The message thread (this one) waits for the host thread throughout;
    // the host runs a block after its restore and sets Mix.
    std::thread host ([&]
    {
        processor.setStateInformation (saved.chunk.getData(), (int) saved.chunk.getSize());
        readAtOnce = read (processor);
        toldByRestore = notified.total();
        runBlock (processor);
        processor.getParameters()[mixSlot]->setValue (0.625f);
        runBlock (processor);
    });
    host.join();

    expectValues (readAtOnce, saved.expected, "at once");
    EXPECT_GT (toldByRestore, 0);

    // The message copy takes the restore and the host's Mix only now: the
    // parameters keep what the host was told and set.
    processor.getMessageQueue()->runPending();
    processor.getMessageQueue()->runPending();
    auto expected = saved.expected;
    expected.back() = 0.625f;
    expectValues (read (processor), expected, "after the message queue ran");
    EXPECT_EQ (notified.total(), toldByRestore);
    expectValues (hostValuesOf (*processor.getAudioDocument()), expected, "audio copy");
    expectValues (hostValuesOf (messageDocumentOf (processor)), expected, "message copy");
}
