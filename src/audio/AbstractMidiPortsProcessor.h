#pragma once

#include "framework/Service.h"
#include "framework/ServiceKeys.h"

#include <juce_audio_basics/juce_audio_basics.h>

// MIDI from and to the MIDI devices the user chose, for the block loop.
// Optional in the audio domain: the loop tests for it before every use.
// Audio thread, apart from the device set-up on the message thread.
class AbstractMidiPortsProcessor : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::abstractMidiPortsProcessor(); }

    ~AbstractMidiPortsProcessor() override = default;

    // An output device is in use: the block then reads the transport one block ahead.
    virtual bool isOutputInUse() const = 0;
    // Merges the MIDI queued by the input device into the block's MIDI.
    virtual void mergeDeviceMidi (juce::MidiBuffer& midi, int numSamples) = 0;
    // Closes the block's MIDI after the sub-blocks.
    virtual void finishBlockMidi (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) = 0;
    // Without an output device in use, adds the message to buffer at
    // position; with one, sends it to the device at once.
    virtual void sendMidi (juce::MidiBuffer& buffer, const juce::MidiMessage& message, int position) = 0;
};
