#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

// Lists and opens the system's MIDI devices. MidiPortsProcessor talks to the
// devices only through this, so tests can stand in a fake for JUCE's
// device classes. Message thread.
class MidiDevices
{
public:
    // An open input; it delivers to its callback on the device's own thread
    // between start and stop. Deleting it stops and closes it.
    class Input
    {
    public:
        virtual ~Input() = default;
        virtual void start() = 0;
        virtual void stop() = 0;
    };

    // An open output. Deleting it closes it.
    class Output
    {
    public:
        virtual ~Output() = default;
        virtual void sendMessageNow (const juce::MidiMessage& message) = 0;
    };

    virtual ~MidiDevices() = default;

    // The names of the devices, in the system's order.
    virtual juce::StringArray getInputNames() = 0;
    virtual juce::StringArray getOutputNames() = 0;

    // Opens entry `index` (0-based) of a fresh listing; none when it is out of
    // range or cannot be opened.
    virtual std::unique_ptr<Input> openInput (int index, juce::MidiInputCallback& callback) = 0;
    virtual std::unique_ptr<Output> openOutput (int index) = 0;

    // JUCE's MIDI devices of the system.
    static std::unique_ptr<MidiDevices> createSystemDevices();
};
