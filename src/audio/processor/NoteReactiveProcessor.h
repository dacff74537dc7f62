#pragma once

#include "audio/processor/NoteEvent.h"

#include <atomic>

// Keeps the processor's note events of the current block, sorted by
// position, and the note filter the MIDI ports set. The list is filled and
// consumed on the audio thread; the filter is written on the message thread
// as one atomic value and read per message.
class NoteReactiveProcessor
{
public:
    // Room reserved up front so that the block loop does not allocate.
    static constexpr size_t reservedEvents = 1024;

    NoteReactiveProcessor();
    virtual ~NoteReactiveProcessor() = default;

    void addEvent (const NoteEvent& event) { insertSortedEvent (events, event); }
    void clearEvents() noexcept { events.clear(); }
    const NoteEventList& getEvents() const noexcept { return events; }

    // Removes the events before `length` and moves the rest back by it.
    void dropEventsBefore (int length) noexcept;

    // Only notes equal to `note` pass while the filter is enabled.
    void setNoteFilter (bool enabled, int note) noexcept;
    bool passesNoteFilter (int note) const noexcept;

protected:
    NoteEventList events;

private:
    std::atomic<juce::uint64> noteFilter { 0 };
};
