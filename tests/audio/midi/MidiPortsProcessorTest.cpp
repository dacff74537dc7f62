/*
 * Checks how device and host MIDI reach the note triggers, using fake devices that record what was
 * opened and sent. Some tests run a whole processor and change its document, others call the ports
 * or the bare queue directly. A block goes through mergeDeviceMidi, which lets device events take
 * the place of the host's, and then through finishBlockMidi, which empties the buffer if those
 * events came from a device. Devices and channels are chosen through state objects the ports were
 * given, so a test sets an index and then looks at the shared record.
 */
#include "audio/processor/AudioProcessor.h"
#include "audio/midi/MidiPortsProcessor.h"
#include "editor/text/Texts.h"
#include "framework/events/EventDispatcher.h"
#include "framework/events/EventFactory.h"
#include "framework/tasks/ImmediateTaskQueue.h"
#include "state/model/DocumentEnums.h"
#include "state/model/IntBasedState.h"
#include "support/DocumentEdits.h"
#include "support/FakeMidiDevices.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace
{
// Collects the texts of the message events (id 2) of the instance domain.
class MessageProbe : public EventResponder
{
public:
    void handleEvent (const Event& event) override { texts.add (event.getText()); }
    juce::StringArray texts;
};

// A registry with the instance event factory the ports post errors through,
// delivering at once, and MIDI ports on fake devices.
struct MidiPortsFixture : ::testing::Test
{
    MidiPortsFixture()
    {
        dispatcher.addListener (&probe, EventIds::message);
        immediate.attachTaskFactory (eventFactory);
        // Registered before the ports are built, so the factory is there whenever they look it up.
        provider.fillService (ServiceDomain::instance, &eventFactory, ServiceKeys::eventFactory());
        ports = std::make_unique<MidiPortsProcessor> (provider, std::make_unique<FakeMidiDevices> (record));
        ports->setNoteFilterTarget (&notes);
        ports->addMidiInStates (device, channel);
    }

    // Both positions lie inside a 512-sample block and neither is 0, so passed host MIDI can be
    // told from device MIDI, which arrives at position 0.
    static juce::MidiBuffer hostMidi()
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 17);
        midi.addEvent (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 100), 300);
        return midi;
    }

    // Note-offs are listed like note-ons, since just the position and the note number are kept.
    static std::vector<std::pair<int, int>> notesIn (const juce::MidiBuffer& midi)
    {
        std::vector<std::pair<int, int>> found; // position, note
        for (const auto metadata : midi)
            found.emplace_back (metadata.samplePosition, metadata.getMessage().getNoteNumber());
        return found;
    }

    // The order of these members matters: the event factory takes the dispatcher, and the ports
    // come last so that they are destroyed before the states, the notes and the provider they were
    // given.
    EventDispatcher dispatcher;
    MessageProbe probe;
    EventFactory eventFactory { dispatcher };
    ImmediateTaskQueue immediate { 2, "test" };
    ServiceProvider provider;
    // Shared with the fake devices, which are moved into the ports, so a test can still feed input
    // and see what was opened.
    std::shared_ptr<FakeMidiRecord> record = std::make_shared<FakeMidiRecord>();
    NoteReactiveProcessor notes;
    EnumState<MidiDevice> device;
    EnumState<MidiChannel> channel;
    std::unique_ptr<MidiPortsProcessor> ports;
};

// The product processor with its note-ons recorded.
class NoteRecordingProcessor : public AudioProcessor
{
public:
    std::vector<int> triggered;

protected:
    // Records first and then passes the event on, so the list holds the notes that got through the
    // filter while the processor still retriggers as usual.
    void handleNoteEvent (const NoteEvent& event) override
    {
        triggered.push_back (event.note);
        AudioProcessor::handleNoteEvent (event);
    }
};
} // namespace

TEST (MidiPorts, triggerNoteFollowsOctaveAndPitchClass)
{
    struct Case
    {
        int octave, pitchClass;
        std::set<int> triggering; // empty: every note
    };
    // The note is 12 * octave + pitch class - 12: octave 6 with pitch class 7 gives 72 + 7 - 12 =
    // 67. A result below 0 means no filter, as octave 0 with pitch class 11 gives -1, and so does
    // one above 128, as 11 with 9 gives 129.
    const Case cases[] = {
        { 5, 0, { 48 } },
        { 1, 0, { 0 } },
        { 6, 7, { 67 } },
        { 0, 0, {} },
        { 0, 11, {} },
        { 11, 7, { 127 } },
        { 11, 8, { 128 } }, // enabled, and no MIDI note matches
        { 11, 9, {} },      // above 128: the filter is off
    };

    // The product factory attached the document's MIDI settings to the ports.
    NoteRecordingProcessor processor;
    ASSERT_NE (processor.getAudioDocument(), nullptr);
    auto& octave = processor.getAudioDocument()->midi.inOctave;
    auto& pitchClass = processor.getAudioDocument()->midi.inNote;
    processor.prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> buffer (2, 256);
    for (const auto& c : cases)
    {
        octave.setIndex (c.octave, DocumentEdits::audioChange());
        pitchClass.setIndex (c.pitchClass, DocumentEdits::audioChange());

        juce::MidiBuffer midi;
        // One note-on for each note number, at the sample position equal to that number; the 128
        // positions fit into the 256-sample block.
        for (int note = 0; note < 128; ++note)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 90), note);
        // The processor lives on across the cases, so the notes of the case before must go first.
        processor.triggered.clear();
        buffer.clear();
        processor.processBlock (buffer, midi);

        std::set<int> expected = c.triggering;
        if (expected.empty())
            for (int note = 0; note < 128; ++note)
                expected.insert (note);
        // Removed after the test for empty: the case { 128 } then expects no trigger at all.
        // Removing it earlier would turn that case into one that expects every note.
        expected.erase (128);

        EXPECT_EQ (std::set<int> (processor.triggered.begin(), processor.triggered.end()), expected)
            << "octave " << c.octave << ", pitch class " << c.pitchClass;
    }
}

TEST (MidiPorts, channelFilterPassesOnlyItsChannel)
{
    struct Case
    {
        int filter;
        juce::MidiMessage message;
        bool passes;
    };
    // A clock message has no channel, so a set filter drops it, while filter 0 lets every channel
    // and the clock through. Controllers are judged by their channel just as notes are.
    const Case cases[] = {
        { 10, juce::MidiMessage::noteOn (10, 60, (juce::uint8) 100), true },
        { 10, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), false },
        { 10, juce::MidiMessage::midiClock(), false },
        { 10, juce::MidiMessage::controllerEvent (10, 123, 0), true },
        { 0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), true },
        { 0, juce::MidiMessage::noteOn (16, 60, (juce::uint8) 100), true },
        { 0, juce::MidiMessage::midiClock(), true },
    };

    for (const auto& c : cases)
    {
        // A fresh queue for each case, so the count covers one message.
        MidiInputQueue queue;
        queue.setChannelFilter (c.filter);
        queue.handleIncomingMidiMessage (nullptr, c.message);
        juce::MidiBuffer midi;
        queue.moveInto (midi);
        EXPECT_EQ (midi.getNumEvents(), c.passes ? 1 : 0) << "filter " << c.filter << ", " << c.message.getDescription();
    }
}

TEST (MidiPorts, aFullQueueDropsInsteadOfGrowing)
{
    MidiInputQueue queue;
    queue.setChannelFilter (0);
    // Three times the capacity is pushed while nobody reads. Only capacity - 1 events survive, as
    // a ring that keeps one slot free can tell full from empty.
    for (int i = 0; i < 3 * MidiInputQueue::capacity; ++i)
        queue.push (juce::MidiMessage::noteOn (1, i % 128, (juce::uint8) 100).getRawData(), 3);

    juce::MidiBuffer midi;
    queue.moveInto (midi);
    EXPECT_EQ (midi.getNumEvents(), MidiInputQueue::capacity - 1);
    EXPECT_GT (queue.getNumDropped(), 0);

    // Room again once the block took what was queued.
    queue.push (juce::MidiMessage::noteOn (1, 5, (juce::uint8) 100).getRawData(), 3);
    // The buffer still holds the first batch and is cleared so that the count shows the new event
    // alone.
    midi.clear();
    queue.moveInto (midi);
    EXPECT_EQ (midi.getNumEvents(), 1);
}

TEST_F (MidiPortsFixture, withoutAnInputDeviceTheHostMidiPasses)
{
    auto midi = hostMidi();
    juce::AudioBuffer<float> buffer (2, 512);
    // The calls come in block order, merge before finish. With the device state untouched, neither
    // changes the host's events.
    ports->mergeDeviceMidi (midi, 512);
    ports->finishBlockMidi (buffer, midi);
    EXPECT_EQ (notesIn (midi), (std::vector<std::pair<int, int>> { { 17, 60 }, { 300, 62 } }));
    EXPECT_FALSE (ports->isInputInUse());
    EXPECT_EQ (record->opens, 0);
}

TEST_F (MidiPortsFixture, deviceMidiReplacesTheHostsAtPositionZero)
{
    // Index 0 turns the channel filter off, so the events on channel 3 get through.
    channel.setIndex (0, {});
    device.setIndex (1, {});
    record->play (juce::MidiMessage::noteOn (3, 30, (juce::uint8) 70)); // never read: the device changes

    device.setIndex (2, {}); // "Pads"
    ASSERT_TRUE (record->started);
    // Index 0 of the state stands for the host, so state index 2 is entry 1 of the device list.
    EXPECT_EQ (record->openedIndex, 1);
    EXPECT_TRUE (ports->isInputInUse());
    EXPECT_TRUE (ports->isInputConsistent());

    record->play (juce::MidiMessage::noteOn (3, 40, (juce::uint8) 70));
    record->play (juce::MidiMessage::noteOff (3, 40));

    auto midi = hostMidi();
    ports->mergeDeviceMidi (midi, 512);
    // The note-off is listed too, so 40 appears twice. The host's notes at 17 and 300 are gone,
    // and so is note 30, which was queued before the device changed.
    EXPECT_EQ (notesIn (midi), (std::vector<std::pair<int, int>> { { 0, 40 }, { 0, 40 } }));

    // The device MIDI is not passed on.
    juce::AudioBuffer<float> buffer (2, 512);
    ports->finishBlockMidi (buffer, midi);
    EXPECT_TRUE (midi.isEmpty());

    // Back to the host's MIDI.
    device.setIndex (0, {});
    EXPECT_FALSE (record->started);
    midi = hostMidi();
    ports->mergeDeviceMidi (midi, 512);
    EXPECT_EQ (midi.getNumEvents(), 2);
}

TEST_F (MidiPortsFixture, aDeviceThatCannotBeOpenedPostsTheMessage)
{
    record->failOpens = true;
    device.setIndex (1, {});
    EXPECT_EQ (probe.texts, juce::StringArray (Texts::getInstance().errorMidiOpenDeviceFailed.get()));
    // Without this check, a missing text would let the comparison above pass with two empty
    // strings.
    EXPECT_FALSE (probe.texts[0].isEmpty());
    EXPECT_FALSE (ports->isInputConsistent());

    // An index beyond the device list fails the same way.
    record->failOpens = false;
    device.setIndex (7, {});
    // One message for each failed attempt, so the second failure brings the count to 2.
    EXPECT_EQ (probe.texts.size(), 2);
    EXPECT_FALSE (record->started);
}

TEST_F (MidiPortsFixture, aDeviceChosenOnAnotherThreadIsOpenedOnTheMessageThread)
{
    // The join ends the other thread before the check, so an empty list shows that the opening was
    // put off, not that the thread was still on its way.
    std::thread ([this] { device.setIndex (1, {}); }).join();
    EXPECT_TRUE (record->openThreads.empty());

    // The test thread acts as the message thread; running its loop for 50 ms delivers the pending
    // call.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    ASSERT_EQ (record->openThreads.size(), 1u);
    EXPECT_EQ (record->openThreads[0], std::this_thread::get_id());
    EXPECT_TRUE (record->started);
}

TEST_F (MidiPortsFixture, anOutputDeviceTakesSentMidiInsteadOfTheBlock)
{
    EnumState<MidiDevice> outDevice;
    EnumState<MidiChannel> outChannel;
    ports->addMidiOutStates (outDevice, outChannel);

    juce::MidiBuffer midi;
    // With no output device chosen, the message goes into the block at the position given.
    ports->sendMidi (midi, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1), 12);
    EXPECT_EQ (notesIn (midi), (std::vector<std::pair<int, int>> { { 12, 60 } }));
    EXPECT_FALSE (ports->isOutputInUse());

    outDevice.setIndex (1, {});
    outChannel.setIndex (4, {});
    EXPECT_TRUE (ports->isOutputInUse());
    EXPECT_EQ (ports->getOutputChannel(), 4);
    ports->sendMidi (midi, juce::MidiMessage::noteOn (1, 61, (juce::uint8) 1), 12);
    // Still the one event from before: the second message went to the device instead.
    EXPECT_EQ (midi.getNumEvents(), 1);
    ASSERT_EQ (record->sent.size(), 1u);
    EXPECT_EQ (record->sent[0].getNoteNumber(), 61);
}

TEST (MidiPorts, theDocumentsInputChannelFiltersTheDeviceMidi)
{
    NoteRecordingProcessor processor;
    // The service is handed out under its abstract type, and the input queue is reached through
    // the concrete one.
    auto* ports = dynamic_cast<MidiPortsProcessor*> (
        processor.getProductFactory().getService<AbstractMidiPortsProcessor> (ServiceDomain::audio));
    ASSERT_NE (ports, nullptr);
    auto& channel = processor.getAudioDocument()->midi.inChannel;

    // Checked before any change, to show that the ports start with the document's setting and do
    // not wait for the first edit.
    EXPECT_EQ (ports->getInputQueue().getChannelFilter(), channel.getIndex());
    for (int c : { 5, 0, 16 })
    {
        channel.setIndex (c, DocumentEdits::audioChange());
        EXPECT_EQ (ports->getInputQueue().getChannelFilter(), c);
    }
}
