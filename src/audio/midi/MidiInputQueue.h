#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <array>
#include <atomic>

// The MIDI of the input device on its way to the next block: the device's
// thread writes, the audio thread takes everything at the start of a block.
// A fixed ring of short messages (up to three bytes: the channel messages
// that trigger the loop), lock-free for its one producer and one consumer;
// while no blocks run it fills up and further messages are dropped, so it
// never grows. System-exclusive and other long messages are not kept: the
// block's device MIDI is only scanned for notes and is not passed on.
// Owned by MidiPortsProcessor.
class MidiInputQueue : public juce::MidiInputCallback
{
public:
    static constexpr int capacity = 1024;

    // 0 passes every channel; 1 to 16 only that channel, and no system messages.
    void setChannelFilter (int channel) noexcept { channelFilter.store (channel, std::memory_order_relaxed); }
    int getChannelFilter() const noexcept { return channelFilter.load (std::memory_order_relaxed); }

    // The device's thread.
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    // Same as a device delivery; for a message already in raw form.
    void push (const juce::uint8* data, int numBytes) noexcept;

    // Audio thread: moves every queued message into `midi` at position 0.
    void moveInto (juce::MidiBuffer& midi) noexcept;
    // A new device is about to deliver: what the previous one queued is
    // skipped by the next moveInto. Message thread, while no device delivers.
    void startNewSource() noexcept { generation.fetch_add (1, std::memory_order_release); }

    int getNumDropped() const noexcept { return dropped.load (std::memory_order_relaxed); }

private:
    struct ShortMessage
    {
        juce::uint8 bytes[3] {};
        juce::uint8 size = 0;
        juce::uint32 generation = 0;
    };

    bool passesChannelFilter (const juce::uint8* data, int numBytes) const noexcept;

    juce::AbstractFifo fifo { capacity };
    std::array<ShortMessage, (size_t) capacity> ring {};
    std::atomic<int> channelFilter { 1 };
    std::atomic<int> dropped { 0 };
    std::atomic<juce::uint32> generation { 0 };
};
