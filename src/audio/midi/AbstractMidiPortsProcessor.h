#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

#include <juce_audio_basics/juce_audio_basics.h>

class ValueAdapter;

// MIDI from and to the MIDI devices the user chose, for the block loop.
// Optional in the audio domain: the loop tests for it before every use.
// The block functions run on the audio thread; the states are attached, and
// the devices opened and closed, on the message thread.
class AbstractMidiPortsProcessor : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::abstractMidiPortsProcessor(); }

    ~AbstractMidiPortsProcessor() override = default;

    // An output device is in use: the block then reads the transport one block ahead.
    virtual bool isOutputInUse() const = 0;
    // With an input device in use, the device's queued MIDI replaces the
    // block's MIDI, all of it at position 0.
    virtual void mergeDeviceMidi (juce::MidiBuffer& midi, int numSamples) = 0;
    // Closes the block's MIDI after the sub-blocks: with an input device in
    // use it is cleared, so device MIDI is not passed on.
    virtual void finishBlockMidi (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) = 0;

    // The settings, watched from now on and applied at once. Device states
    // hold 0 for none and n for the n-th device; channel states 0 for any
    // channel and 1 to 16; octave 0 lets every note trigger.
    virtual void addMidiInStates (ValueAdapter& device, ValueAdapter& channel) = 0;
    virtual void addMidiInNoteStates (ValueAdapter& octave, ValueAdapter& note) = 0;
    virtual void addMidiOutStates (ValueAdapter& device, ValueAdapter& channel) = 0;

    virtual juce::StringArray getInputDeviceNames() const = 0;
    virtual juce::StringArray getOutputDeviceNames() const = 0;

    // Without an output device, adds the message to `buffer` at `position`;
    // with one, sends it to the device at once.
    virtual void sendMidi (juce::MidiBuffer& buffer, const juce::MidiMessage& message, int position) = 0;

    virtual bool isInputInUse() const = 0;
    // The chosen device is the open one: false after a failed open.
    virtual bool isInputConsistent() const = 0;
    virtual bool isOutputConsistent() const = 0;
    virtual int getOutputChannel() const = 0;
};
