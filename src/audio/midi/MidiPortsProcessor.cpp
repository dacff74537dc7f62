/*
 * Connects the chosen MIDI devices to the block loop. Listeners on the settings call requestInput
 * and requestOutput, which open the device at once on the message thread or leave the index in an
 * atomic for handleAsyncUpdate. Device messages pass through inputQueue into the block in
 * mergeDeviceMidi, and finishBlockMidi clears them at its end. Outgoing messages use liveOutput, a
 * raw pointer to the device that openOutput owns, so it is set after opening and cleared before
 * closing.
 */
#include "audio/midi/MidiPortsProcessor.h"

#include "audio/processor/AudioProcessorBase.h"
#include "audio/processor/NoteReactiveProcessor.h"
#include "editor/text/Texts.h"
#include "framework/events/EventFactory.h"
#include "plugin_state/document/MidiState.h"
#include "state/model/StateListener.h"
#include "state/model/ValueAdapter.h"

MidiPortsProcessor::MidiPortsProcessor (const ServiceProvider& provider, std::unique_ptr<MidiDevices> devicesToUse)
    : AudioNode (provider), devices (std::move (devicesToUse))
{
    eventFactory = provider.getService<EventFactory> (ServiceDomain::instance);
    provider.fillServiceDelayed<AudioProcessorBase> (registeredProcessor, ServiceDomain::audio, [this] (AudioProcessorBase& processor)
    {
        // The cast gives null for a processor that does not react to notes; setNoteFilterTarget
        // accepts that and then passes nothing on.
        setNoteFilterTarget (dynamic_cast<NoteReactiveProcessor*> (&processor));
    });
}

MidiPortsProcessor::~MidiPortsProcessor()
{
    // The sources of new requests go first, the pending update and then the listeners, so that
    // nothing can open a device while the rest is torn down.
    cancelPendingUpdate();
    listeners.clear();
    if (openInput != nullptr)
        openInput->stop();
    openInput.reset();
    liveOutput.store (nullptr);
    openOutput.reset();
    retiredOutput.reset();
}

//==============================================================================
bool MidiPortsProcessor::isInputInUse() const
{
    // Either condition is enough. After a failed open the index is still non-zero, so the block's
    // MIDI is still replaced, by an empty queue.
    return inputIndex.load (std::memory_order_relaxed) != 0 || inputOpen.load (std::memory_order_relaxed);
}

bool MidiPortsProcessor::isOutputInUse() const
{
    return outputIndex.load (std::memory_order_relaxed) != 0 || liveOutput.load (std::memory_order_relaxed) != nullptr;
}

bool MidiPortsProcessor::isInputConsistent() const
{
    // Index 2 after a failed open compares true with false and is inconsistent; index 0 with
    // nothing open compares false with false and is consistent.
    return (inputIndex.load() != 0) == inputOpen.load();
}

bool MidiPortsProcessor::isOutputConsistent() const
{
    return (outputIndex.load() != 0) == (liveOutput.load() != nullptr);
}

void MidiPortsProcessor::mergeDeviceMidi (juce::MidiBuffer& midi, int)
{
    if (! isInputInUse())
        return;

    midi.clear();
    inputQueue.moveInto (midi);
}

void MidiPortsProcessor::finishBlockMidi (juce::AudioBuffer<float>&, juce::MidiBuffer& midi)
{
    if (isInputInUse())
        midi.clear();
}

void MidiPortsProcessor::sendMidi (juce::MidiBuffer& buffer, const juce::MidiMessage& message, int position)
{
    if (! isOutputInUse())
    {
        buffer.addEvent (message, position);
        return;
    }

    // Output in use but no live device, as after a failed open: the message is dropped and does
    // not fall back to the buffer.
    if (outputIndex.load (std::memory_order_relaxed) != 0)
        if (auto* output = liveOutput.load (std::memory_order_acquire))
            output->sendMessageNow (message);
}

//==============================================================================
void MidiPortsProcessor::addMidiInStates (ValueAdapter& device, ValueAdapter& channel)
{
    // The channel listener comes before the device listener, so the filter is set by the time an
    // input is opened and starts to deliver.
    listeners.push_back (channel.createAdapterListener (true, [this] (ValueAdapter& state)
    {
        inputQueue.setChannelFilter (juce::jlimit (0, 16, state.getIndex()));
    }));
    listeners.push_back (device.createAdapterListener (true, [this] (ValueAdapter& state)
    {
        requestInput (state.getIndex());
    }));
}

void MidiPortsProcessor::addMidiInNoteStates (ValueAdapter& octave, ValueAdapter& note)
{
    // Both pointers are set before either listener exists, because updateNoteFilter reads both
    // states whichever one changed.
    octaveState = &octave;
    noteState = &note;
    listeners.push_back (octave.createAdapterListener (true, [this] (ValueAdapter&) { updateNoteFilter(); }));
    listeners.push_back (note.createAdapterListener (true, [this] (ValueAdapter&) { updateNoteFilter(); }));
}

void MidiPortsProcessor::addMidiStates (MidiExtState& midi)
{
    addMidiInStates (midi.inDevice, midi.inChannel);
    addMidiInNoteStates (midi.inOctave, midi.inNote);
}

void MidiPortsProcessor::addMidiOutStates (ValueAdapter& device, ValueAdapter& channel)
{
    listeners.push_back (channel.createAdapterListener (true, [this] (ValueAdapter& state)
    {
        outputChannel.store (state.getIndex(), std::memory_order_relaxed);
    }));
    listeners.push_back (device.createAdapterListener (true, [this] (ValueAdapter& state)
    {
        requestOutput (state.getIndex());
    }));
}

MidiPortsProcessor::NoteFilter MidiPortsProcessor::noteFilterFor (int octave, int pitchClass)
{
    NoteFilter filter;
    // Octave 5 with pitch class 0 gives 0 + 60 - 12 = 48. Octave 11 with pitch class 8 gives 128,
    // the last enabled value; pitch class 9 gives 129 and is disabled.
    filter.note = pitchClass + 12 * octave - 12;
    filter.enabled = octave >= 1 && filter.note <= 128;
    return filter;
}

void MidiPortsProcessor::updateNoteFilter()
{
    if (octaveState == nullptr || noteState == nullptr)
        return;

    noteFilter = noteFilterFor (octaveState->getIndex(), noteState->getIndex());
    // A disabled filter is passed on too, so that going back to octave 0 lifts the earlier
    // restriction.
    if (noteFilterTarget != nullptr)
        noteFilterTarget->setNoteFilter (noteFilter.enabled, noteFilter.note);
}

void MidiPortsProcessor::setNoteFilterTarget (NoteReactiveProcessor* target)
{
    noteFilterTarget = target;
    // The settings may arrive before the processor is registered; the filter stored meanwhile is
    // handed over here.
    if (noteFilterTarget != nullptr && noteFilter.enabled)
        noteFilterTarget->setNoteFilter (true, noteFilter.note);
}

//==============================================================================
juce::StringArray MidiPortsProcessor::getInputDeviceNames() const
{
    // Listed on first demand and then cached, both directions together. Opening a device later
    // refreshes the names of its own direction.
    if (! namesListed && devices != nullptr)
    {
        inputNames = devices->getInputNames();
        outputNames = devices->getOutputNames();
        namesListed = true;
    }
    return inputNames;
}

juce::StringArray MidiPortsProcessor::getOutputDeviceNames() const
{
    getInputDeviceNames();
    return outputNames;
}

// The device states belong to a document that may change on the audio
// thread; opening a device there would block it, so the change is carried to
// the message thread.
void MidiPortsProcessor::requestInput (int index)
{
    // Every load names the device again, a host restore in the middle of
    // playback too: the one in place stays, and the audio thread neither
    // asks which thread it is (a lock) nor posts a message (a lock and a
    // system call).
    if (requestedInput.load() < 0 && inputIndex.load() == index && (index <= 0 || inputOpen.load()))
        return;
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        openInputDevice (index);
        return;
    }
    // Stored before the trigger, so the update finds it. Several changes before the update runs
    // collapse into the last one.
    requestedInput.store (index);
    triggerAsyncUpdate();
}

void MidiPortsProcessor::requestOutput (int index)
{
    // As for the input; reopening the output in use would also close the
    // handle a send on the audio thread may still be using.
    if (requestedOutput.load() < 0 && outputIndex.load() == index && (index <= 0 || liveOutput.load() != nullptr))
        return;
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        openOutputDevice (index);
        return;
    }
    requestedOutput.store (index);
    triggerAsyncUpdate();
}

void MidiPortsProcessor::handleAsyncUpdate()
{
    // The exchange takes the request and clears it in one step, so an index stored by another
    // thread in between is not lost. 0 is a real request, to close the device; only -1 means none.
    const int input = requestedInput.exchange (-1);
    if (input >= 0)
        openInputDevice (input);

    const int output = requestedOutput.exchange (-1);
    if (output >= 0)
        openOutputDevice (output);
}

void MidiPortsProcessor::openInputDevice (int index)
{
    // Set before the old device closes: when switching from device 1 to 2, isInputInUse stays true
    // throughout and the host's MIDI does not slip into a block in between.
    inputIndex.store (index);

    // The previous input goes first: a system may refuse to open a device
    // twice, and choosing the same device again must work.
    if (openInput != nullptr)
        openInput->stop();
    openInput.reset();
    inputOpen.store (false);

    if (index <= 0 || devices == nullptr)
    {
        if (index > 0)
            postOpenFailure();
        return;
    }

    inputNames = devices->getInputNames();
    // Belongs between stopping the old input and starting the new one: messages still queued keep
    // the old generation and are skipped, while those of the new device get the current one.
    inputQueue.startNewSource();
    // The setting counts from 1 because 0 means none, so setting 3 opens entry 2 of the listing.
    openInput = devices->openInput (index - 1, inputQueue);
    inputOpen.store (openInput != nullptr);

    if (openInput == nullptr)
    {
        postOpenFailure();
        return;
    }
    openInput->start();
}

void MidiPortsProcessor::openOutputDevice (int index)
{
    outputIndex.store (index);
    liveOutput.store (nullptr);
    // The move also deletes the output retired by an earlier change, so at most one closed output
    // is kept.
    retiredOutput = std::move (openOutput);
    // Opening the same device again needs the previous handle closed; a send
    // that saw it live has long finished by the time a user changes devices.
    if (index > 0)
        retiredOutput.reset();

    if (index <= 0 || devices == nullptr)
    {
        if (index > 0)
            postOpenFailure();
        return;
    }

    outputNames = devices->getOutputNames();
    openOutput = devices->openOutput (index - 1);
    if (openOutput == nullptr)
    {
        postOpenFailure();
        return;
    }
    // Published only once the device is open. The release store pairs with the acquire load in
    // sendMidi, so the audio thread sees a fully built object.
    liveOutput.store (openOutput.get(), std::memory_order_release);
}

void MidiPortsProcessor::postOpenFailure()
{
    // Without an event factory the failure goes unreported here, but isInputConsistent and
    // isOutputConsistent still show it.
    if (eventFactory != nullptr)
        eventFactory->postStringEvent (EventIds::message, Texts::getInstance().errorMidiOpenDeviceFailed.get());
}
