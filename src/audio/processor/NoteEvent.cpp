/*
 * Keeps the list sorted on insertion: a later position is appended at once, an equal or earlier
 * one is placed by binary search.
 */
#include "audio/processor/NoteEvent.h"

#include <algorithm>

void insertSortedEvent (NoteEventList& list, const NoteEvent& event)
{
    if (list.empty() || list.back().position < event.position)
    {
        list.push_back (event);
        return;
    }

    const auto after = std::upper_bound (list.begin(), list.end(), event.position,
                                         [] (juce::int32 position, const NoteEvent& e) { return position < e.position; });
    list.insert (after, event);
}
