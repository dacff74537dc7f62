/*
 * Appends waiting notes at the end and closes gaps among the sounding ones, keeping both lists in
 * order.
 */
#include "audio/trigger/TriggerNoteQueue.h"

#include <algorithm>

bool TriggerNoteQueue::add (int note, int position, int length, int velocity) noexcept
{
    if (numPending >= capacity)
        return false;

    // A note-on with velocity 0 would mean note-off.
    pending[(size_t) numPending++] = { note, position, length, (juce::uint8) juce::jlimit (1, 127, velocity) };
    return true;
}

void TriggerNoteQueue::removeSounding (int index) noexcept
{
    std::copy (sounding.begin() + index + 1, sounding.begin() + numSounding, sounding.begin() + index);
    --numSounding;
}
