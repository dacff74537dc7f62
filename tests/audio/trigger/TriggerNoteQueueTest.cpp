/*
 * Drives a TriggerNoteQueue through successive blocks of 512 samples and compares the MIDI
 * messages it hands out with exact lists. Notes go in through add as note, delay, length and
 * velocity, the delay counted from the start of the next scheduled block. The queue keeps waiting
 * and sounding notes between calls, so the order of the schedule calls within a test matters.
 */
#include "audio/trigger/TriggerNoteQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Sent
{
    int position, note, velocity;
    bool on;
    bool operator== (const Sent& o) const { return position == o.position && note == o.note && velocity == o.velocity && on == o.on; }
};

std::vector<Sent> schedule (TriggerNoteQueue& queue, int count)
{
    std::vector<Sent> sent;
    queue.schedule (count, [&] (const juce::MidiMessage& m, int position)
    {
        EXPECT_EQ (m.getChannel(), 1);
        sent.push_back ({ position, m.getNoteNumber(), m.getVelocity(), m.isNoteOn() });
    });
    return sent;
}
} // namespace

TEST (TriggerNoteQueue, notesCarryOverSubBlocksAndEndAfterTheirLength)
{
    TriggerNoteQueue queue;
    queue.add (60, 600, 1000, 90);

    EXPECT_TRUE (schedule (queue, 512).empty());
    EXPECT_EQ (schedule (queue, 512), (std::vector<Sent> { { 88, 60, 90, true } }));
    EXPECT_TRUE (schedule (queue, 512).empty());
    EXPECT_EQ (queue.getNumSounding(), 1);
    // The note starts at 512 + 88 = 600 and ends at 1600; this fourth block begins at 1536, which
    // puts the note-off at 64.
    EXPECT_EQ (schedule (queue, 512), (std::vector<Sent> { { 88 + 1000 - 1024, 60, 0, false } }));
    EXPECT_EQ (queue.getNumSounding(), 0);
}

TEST (TriggerNoteQueue, aRetriggeredNoteEndsFirstAndVelocitiesStayInRange)
{
    TriggerNoteQueue queue;
    // Velocity 300 goes out as 127 and 0 as 1, since a MIDI note-on with velocity 0 counts as a
    // note-off.
    queue.add (40, 10, 1000, 300);
    queue.add (40, 50, 20, 0);

    // The second note-on cuts the first note at its own position.
    EXPECT_EQ (schedule (queue, 512), (std::vector<Sent> { { 10, 40, 127, true },
                                                          { 50, 40, 0, false },
                                                          { 50, 40, 1, true },
                                                          { 70, 40, 0, false } }));
}

TEST (TriggerNoteQueue, fullQueuesDropNotesOrTheirNoteOffs)
{
    TriggerNoteQueue queue;
    // The length of 10000 keeps all these notes sounding through the blocks below.
    for (int k = 0; k < TriggerNoteQueue::capacity; ++k)
        EXPECT_TRUE (queue.add (k, k, 10000, 100));
    EXPECT_FALSE (queue.add (1, 0, 10, 100)) << "a 129th waiting note is dropped";

    EXPECT_EQ (schedule (queue, 512).size(), 128u);
    EXPECT_EQ (queue.getNumSounding(), 128);

    // With 128 notes sounding a further note-on goes out without a note-off.
    queue.add (127, 5, 10000, 100);
    queue.add (200, 6, 10, 100); // sounds as note 72, matches no sounding note
    const auto sent = schedule (queue, 512);
    // Restarting 127 ends one note and begins another, so the count is still 128 when 200 arrives.
    // Its note-off would fall at 6 + 10 = 16, and the list has none.
    EXPECT_EQ (sent, (std::vector<Sent> { { 5, 127, 0, false }, { 5, 127, 100, true }, { 6, 72, 100, true } }));
    EXPECT_EQ (queue.getNumSounding(), 128);

    // Releasing ends every sounding note and forgets the waiting ones.
    queue.add (3, 400, 10, 100);
    std::vector<Sent> released;
    queue.releaseAll (7, [&] (const juce::MidiMessage& m, int position)
    {
        released.push_back ({ position, m.getNoteNumber(), m.getVelocity(), m.isNoteOn() });
    });
    EXPECT_EQ (released.size(), 128u);
    for (const auto& r : released)
        EXPECT_FALSE (r.on);
    // Note 3 was due at 400, inside the next block, so it would appear there if it were still
    // waiting.
    EXPECT_EQ (queue.getNumPending(), 0);
    EXPECT_TRUE (schedule (queue, 512).empty());
}
