/*
 * Checks the event list behind the block loop: insertion sorted by position, the shift that makes
 * positions relative to the next sub-block, and the note filter. The tag of each test event
 * carries a number of the test's own, so that events at equal or shifted positions can still be
 * told apart.
 */
#include "audio/processor/NoteEvent.h"
#include "audio/processor/NoteReactiveProcessor.h"

#include <gtest/gtest.h>

namespace
{
NoteEvent at (int position, int tag)
{
    NoteEvent e;
    e.position = position;
    e.tag = tag; // stands for the arrival order here
    return e;
}

std::vector<std::pair<int, int>> positionsAndTags (const NoteEventList& list)
{
    std::vector<std::pair<int, int>> result;
    for (const auto& e : list)
        result.emplace_back (e.position, e.tag);
    return result;
}
} // namespace

TEST (NoteEvent, insertKeepsPositionOrderAndArrivalOrderAtEqualPositions)
{
    struct Case
    {
        const char* name;
        std::vector<int> positions;                   // in arrival order
        std::vector<std::pair<int, int>> expected;    // position, arrival index
    };

    // In the third case the last 4 arrives after the 9 but goes in before it and behind both
    // earlier 4s, giving arrival indices 2, 0, 1, 4, 3. An insertion in front of equal positions
    // would reverse notes played together.
    const Case cases[] = {
        { "appends in order", { 1, 2, 3 }, { { 1, 0 }, { 2, 1 }, { 3, 2 } } },
        { "earlier goes first", { 5, 2 }, { { 2, 1 }, { 5, 0 } } },
        { "equal to two goes after both", { 4, 4, 1, 9, 4 }, { { 1, 2 }, { 4, 0 }, { 4, 1 }, { 4, 4 }, { 9, 3 } } },
        { "equal to the last appends", { 3, 3, 3 }, { { 3, 0 }, { 3, 1 }, { 3, 2 } } },
        { "before everything", { 8, 6, 0 }, { { 0, 2 }, { 6, 1 }, { 8, 0 } } },
    };

    for (const auto& c : cases)
    {
        NoteEventList list;
        for (size_t i = 0; i < c.positions.size(); ++i)
            insertSortedEvent (list, at (c.positions[i], (int) i));
        EXPECT_EQ (positionsAndTags (list), c.expected) << c.name;
    }
}

TEST (NoteEvent, droppingASubBlockMovesTheRestBack)
{
    NoteReactiveProcessor processor;
    // The tag keeps the original position, which shows after the drop which events survived.
    for (int p : { 0, 100, 511, 512, 600, 1300 })
        processor.addEvent (at (p, p));

    // Events before 512 go and the rest lose 512: the one at exactly 512 stays and lands on 0, 600
    // becomes 88 and 1300 becomes 788.
    processor.dropEventsBefore (512);
    EXPECT_EQ (positionsAndTags (processor.getEvents()),
               (std::vector<std::pair<int, int>> { { 0, 512 }, { 88, 600 }, { 788, 1300 } }));
}

TEST (NoteEvent, noteFilterPassesOnlyTheTriggerNoteWhileEnabled)
{
    NoteReactiveProcessor processor;
    EXPECT_TRUE (processor.passesNoteFilter (61));

    processor.setNoteFilter (true, 60);
    EXPECT_TRUE (processor.passesNoteFilter (60));
    EXPECT_FALSE (processor.passesNoteFilter (61));

    // The trigger note is still 60, but a disabled filter ignores it and lets every note pass,
    // just as before the first call.
    processor.setNoteFilter (false, 60);
    EXPECT_TRUE (processor.passesNoteFilter (61));
}
