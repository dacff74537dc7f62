/*
 * Carries short messages from the device's thread to the audio thread. push filters a message and
 * stores it in the ring, moveInto empties the ring into a block, and the generation stamped on
 * each message tells the current device's messages from those of an earlier one.
 */
#include "audio/midi/MidiInputQueue.h"

bool MidiInputQueue::passesChannelFilter (const juce::uint8* data, int numBytes) const noexcept
{
    const int filter = getChannelFilter();
    if (filter == 0)
        return true;
    if (numBytes < 1 || data[0] > 0xef)
        return false;
    // Status byte 0x93 has the low nibble 3, which is channel 4, so it passes filter 4.
    return (data[0] & 0x0f) + 1 == filter;
}

void MidiInputQueue::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    push (message.getRawData(), message.getRawDataSize());
}

void MidiInputQueue::push (const juce::uint8* data, int numBytes) noexcept
{
    if (data == nullptr || numBytes < 1 || ! passesChannelFilter (data, numBytes))
        return;

    if (numBytes > 3)
    {
        dropped.fetch_add (1, std::memory_order_relaxed);
        return;
    }

    // The scope commits the slot when it is destroyed, after the bytes are copied, so the reader
    // cannot see a half-written message.
    const auto scope = fifo.write (1);
    if (scope.blockSize1 + scope.blockSize2 == 0)
    {
        dropped.fetch_add (1, std::memory_order_relaxed);
        return;
    }

    auto& slot = ring[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)];
    slot.size = (juce::uint8) numBytes;
    slot.generation = generation.load (std::memory_order_acquire);
    for (int i = 0; i < numBytes; ++i)
        slot.bytes[i] = data[i];
}

void MidiInputQueue::moveInto (juce::MidiBuffer& midi) noexcept
{
    const auto current = generation.load (std::memory_order_acquire);
    const auto scope = fifo.read (fifo.getNumReady());
    auto add = [&] (int start, int count)
    {
        for (int i = start; i < start + count; ++i)
        {
            const auto& message = ring[(size_t) i];
            if (message.generation == current)
                midi.addEvent (message.bytes, message.size, 0);
        }
    };
    // The second range is the part that wrapped around; this order keeps the order of arrival.
    add (scope.startIndex1, scope.blockSize1);
    add (scope.startIndex2, scope.blockSize2);
}
