#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// One note event of the block: from the block's MIDI or from the audio
// trigger, at a sample position relative to the current sub-block.
struct NoteEvent
{
    enum Kind : juce::int32 { noteOn = 0, noteOff = 1, allNotesOff = 3 };
    enum Source : juce::int32 { midi = 0, audioTrigger = 1 };

    juce::int32 position = 0;
    juce::int32 kind = noteOn;
    juce::int32 note = 0;
    juce::int32 velocity = 0;
    float weight = 0.0f;
    juce::int32 source = midi;
    juce::int32 tag = -1;
};

// The block's note events, sorted by position.
using NoteEventList = std::vector<NoteEvent>;

// Inserts after every event at the same position, so events at equal
// positions keep their arrival order. Allocates only when the list has to
// grow beyond its reserved capacity.
void insertSortedEvent (NoteEventList& list, const NoteEvent& event);
