/*
 * Implements device listing and opening on top of JUCE. A caller gets the object from
 * createSystemDevices, lists names and opens by index; names and index both follow the order of
 * getAvailableDevices. Opening returns a wrapper that owns the JUCE device, or null, so the
 * wrappers can use their device without testing it.
 */
#include "audio/midi/MidiDevices.h"

namespace
{
class SystemInput final : public MidiDevices::Input
{
public:
    explicit SystemInput (std::unique_ptr<juce::MidiInput> openDevice) : device (std::move (openDevice)) {}
    // Ends delivery to the callback before the device itself is released.
    ~SystemInput() override { device->stop(); }

    void start() override { device->start(); }
    void stop() override { device->stop(); }

private:
    std::unique_ptr<juce::MidiInput> device;
};

class SystemOutput final : public MidiDevices::Output
{
public:
    explicit SystemOutput (std::unique_ptr<juce::MidiOutput> openDevice) : device (std::move (openDevice)) {}

    void sendMessageNow (const juce::MidiMessage& message) override { device->sendMessageNow (message); }

private:
    std::unique_ptr<juce::MidiOutput> device;
};

juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& devices)
{
    juce::StringArray names;
    for (const auto& info : devices)
        names.add (info.name);
    return names;
}

class SystemMidiDevices final : public MidiDevices
{
public:
    juce::StringArray getInputNames() override { return namesOf (juce::MidiInput::getAvailableDevices()); }
    juce::StringArray getOutputNames() override { return namesOf (juce::MidiOutput::getAvailableDevices()); }

    std::unique_ptr<Input> openInput (int index, juce::MidiInputCallback& callback) override
    {
        // Devices may have come or gone since the index was chosen, so it is checked against a new
        // listing: with two devices, 0 and 1 pass and 2 gives null.
        const auto devices = juce::MidiInput::getAvailableDevices();
        if (! juce::isPositiveAndBelow (index, devices.size()))
            return {};
        // Opened by identifier, since two devices can share a name. Nothing is delivered until
        // start is called.
        auto device = juce::MidiInput::openDevice (devices.getReference (index).identifier, &callback);
        if (device == nullptr)
            return {};
        return std::make_unique<SystemInput> (std::move (device));
    }

    std::unique_ptr<Output> openOutput (int index) override
    {
        const auto devices = juce::MidiOutput::getAvailableDevices();
        if (! juce::isPositiveAndBelow (index, devices.size()))
            return {};
        auto device = juce::MidiOutput::openDevice (devices.getReference (index).identifier);
        if (device == nullptr)
            return {};
        return std::make_unique<SystemOutput> (std::move (device));
    }
};
} // namespace

std::unique_ptr<MidiDevices> MidiDevices::createSystemDevices()
{
    return std::make_unique<SystemMidiDevices>();
}
