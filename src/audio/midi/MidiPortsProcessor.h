#pragma once

#include "audio/midi/AbstractMidiPortsProcessor.h"
#include "audio/processor/AudioNode.h"
#include "audio/midi/MidiDevices.h"
#include "audio/midi/MidiInputQueue.h"

#include <atomic>
#include <memory>
#include <vector>

class AudioProcessorBase;
class MidiExtState;
class EventFactory;
class NoteReactiveProcessor;
class StateListener;

// The MIDI ports: the input device chosen in the settings (whose MIDI then
// replaces the host's for the blocks), its channel filter, the trigger-note
// filter of the processor, and an optional output device. Devices are opened
// and closed on the message thread only: a setting changed on another thread
// is carried over to it. Only the filters, the device MIDI and the in-use
// flags reach the audio thread. A device that cannot be opened posts the
// "errorMidiOpenDeviceFailed" message through the instance's event factory.
// Audio domain, made by the product factory; the block functions on the
// audio thread, everything else on the message thread.
class MidiPortsProcessor : public AudioNode,
                           public AbstractMidiPortsProcessor,
                           private juce::AsyncUpdater
{
public:
    explicit MidiPortsProcessor (const ServiceProvider& provider,
                                 std::unique_ptr<MidiDevices> devicesToUse = MidiDevices::createSystemDevices());
    ~MidiPortsProcessor() override;

    bool isOutputInUse() const override;
    void mergeDeviceMidi (juce::MidiBuffer& midi, int numSamples) override;
    void finishBlockMidi (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    void addMidiInStates (ValueAdapter& device, ValueAdapter& channel) override;
    void addMidiInNoteStates (ValueAdapter& octave, ValueAdapter& note) override;
    void addMidiOutStates (ValueAdapter& device, ValueAdapter& channel) override;
    // The document's MIDI settings: the input device and channel and the
    // trigger note's octave and pitch class.
    void addMidiStates (MidiExtState& midi);

    juce::StringArray getInputDeviceNames() const override;
    juce::StringArray getOutputDeviceNames() const override;

    void sendMidi (juce::MidiBuffer& buffer, const juce::MidiMessage& message, int position) override;

    bool isInputInUse() const override;
    bool isInputConsistent() const override;
    bool isOutputConsistent() const override;
    int getOutputChannel() const override { return outputChannel.load (std::memory_order_relaxed); }

    // The processor whose note filter this keeps; found through the registry
    // once the processor is registered.
    void setNoteFilterTarget (NoteReactiveProcessor* target);

    // The trigger note for octave o and pitch class p: p + 12 o - 12, enabled
    // for o >= 1 up to note 128 (which matches no MIDI note).
    struct NoteFilter
    {
        int note = 0;
        bool enabled = false;
    };
    static NoteFilter noteFilterFor (int octave, int pitchClass);

    MidiInputQueue& getInputQueue() noexcept { return inputQueue; }

private:
    void handleAsyncUpdate() override;

    void requestInput (int index);
    void requestOutput (int index);
    void openInputDevice (int index);
    void openOutputDevice (int index);
    void updateNoteFilter();
    void postOpenFailure();

    EventFactory* eventFactory = nullptr;
    AudioProcessorBase* registeredProcessor = nullptr;
    NoteReactiveProcessor* noteFilterTarget = nullptr;
    std::unique_ptr<MidiDevices> devices;
    MidiInputQueue inputQueue;

    mutable juce::StringArray inputNames, outputNames;
    mutable bool namesListed = false;

    std::atomic<int> inputIndex { 0 };
    std::atomic<bool> inputOpen { false };
    std::unique_ptr<MidiDevices::Input> openInput;

    std::atomic<int> outputIndex { 0 };
    std::atomic<MidiDevices::Output*> liveOutput { nullptr };
    std::unique_ptr<MidiDevices::Output> openOutput;
    // The output closed last: kept until the next change, so that a send
    // already under way on the audio thread never reaches a deleted device.
    std::unique_ptr<MidiDevices::Output> retiredOutput;
    std::atomic<int> outputChannel { 0 };

    // Settings changed away from the message thread, waiting for it (-1: none).
    std::atomic<int> requestedInput { -1 };
    std::atomic<int> requestedOutput { -1 };

    NoteFilter noteFilter;
    ValueAdapter* octaveState = nullptr;
    ValueAdapter* noteState = nullptr;

    std::vector<std::unique_ptr<StateListener>> listeners;

    JUCE_DECLARE_NON_COPYABLE (MidiPortsProcessor)
};
