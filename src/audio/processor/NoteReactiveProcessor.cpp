/*
 * Shifts the sorted note events from block to block and packs the note filter into one atomic
 * word.
 */
#include "audio/processor/NoteReactiveProcessor.h"

#include <algorithm>

NoteReactiveProcessor::NoteReactiveProcessor()
{
    events.reserve (reservedEvents);
}

void NoteReactiveProcessor::dropEventsBefore (int length) noexcept
{
    // Relies on the sort order: with length 64, positions 10, 64 and 100 become 0 and 36.
    const auto firstKept = std::find_if (events.begin(), events.end(),
                                         [length] (const NoteEvent& e) { return e.position >= length; });
    events.erase (events.begin(), firstKept);

    for (auto& e : events)
        e.position -= length;
}

void NoteReactiveProcessor::setNoteFilter (bool enabled, int note) noexcept
{
    // Bit 32 is the flag; the unsigned cast keeps a negative note from sign-extending into it.
    const auto value = (enabled ? (juce::uint64 (1) << 32) : 0) | (juce::uint32) note;
    noteFilter.store (value, std::memory_order_relaxed);
}

bool NoteReactiveProcessor::passesNoteFilter (int note) const noexcept
{
    const auto value = noteFilter.load (std::memory_order_relaxed);
    const bool enabled = (value >> 32) != 0;
    return ! enabled || (int) (juce::uint32) value == note;
}
