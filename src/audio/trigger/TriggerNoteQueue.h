#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

// The audio trigger's MIDI notes: onsets waiting to sound and notes sounding,
// with their positions counted from the start of the current sub-block, so a
// note sounds at the same moment whatever the host's block size. Fixed arrays
// of 128 records, nothing allocates. Owned by the audio trigger processor;
// audio thread only.
class TriggerNoteQueue
{
public:
    static constexpr int capacity = 128;

    // Added to the position of every note queued from now on.
    void setPositionOffset (int samples) noexcept { positionOffset = samples; }
    int getPositionOffset() const noexcept { return positionOffset; }

    // Queues a note at position (already including the position offset).
    // Returns false, dropping the note, when 128 notes wait already.
    bool add (int note, int position, int length, int velocity) noexcept;

    // Emits what falls into a sub-block of count samples through
    // send (const juce::MidiMessage&, int positionInSubBlock) and moves the
    // rest on by count. A note retriggered while it sounds gets its note-off
    // first; with 128 notes sounding a further note-on gets no note-off.
    template <typename Send>
    void schedule (int count, Send&& send)
    {
        int kept = 0;
        for (int p = 0; p < numPending; ++p)
        {
            auto pendingNote = pending[(size_t) p];
            if (pendingNote.position >= count)
            {
                pendingNote.position -= count;
                pending[(size_t) kept++] = pendingNote;
                continue;
            }

            const int noteNumber = pendingNote.note & 0x7f;
            for (int s = 0; s < numSounding; ++s)
            {
                if (sounding[(size_t) s].note == pendingNote.note)
                {
                    send (juce::MidiMessage::noteOff (1, noteNumber, (juce::uint8) 0),
                          std::min (pendingNote.position, sounding[(size_t) s].offPosition));
                    removeSounding (s);
                    break;
                }
            }

            send (juce::MidiMessage::noteOn (1, noteNumber, (juce::uint8) std::min (127, (int) pendingNote.velocity)),
                  pendingNote.position);
            if (numSounding < capacity)
                sounding[(size_t) numSounding++] = { pendingNote.note, pendingNote.position + pendingNote.length };
        }
        numPending = kept;

        kept = 0;
        for (int s = 0; s < numSounding; ++s)
        {
            auto soundingNote = sounding[(size_t) s];
            if (soundingNote.offPosition < count)
            {
                send (juce::MidiMessage::noteOff (1, soundingNote.note & 0x7f, (juce::uint8) 0), soundingNote.offPosition);
                continue;
            }
            soundingNote.offPosition -= count;
            sounding[(size_t) kept++] = soundingNote;
        }
        numSounding = kept;
    }

    // Ends every sounding note at position and forgets the waiting ones.
    template <typename Send>
    void releaseAll (int position, Send&& send)
    {
        for (int s = 0; s < numSounding; ++s)
            send (juce::MidiMessage::noteOff (1, sounding[(size_t) s].note & 0x7f, (juce::uint8) 0), position);
        numSounding = 0;
        numPending = 0;
    }

    int getNumPending() const noexcept { return numPending; }
    int getNumSounding() const noexcept { return numSounding; }

private:
    struct Pending
    {
        int note;
        int position;
        int length;
        juce::uint8 velocity;
    };

    struct Sounding
    {
        int note;
        int offPosition;
    };

    void removeSounding (int index) noexcept;

    std::array<Pending, capacity> pending {};
    std::array<Sounding, capacity> sounding {};
    int numPending = 0;
    int numSounding = 0;
    int positionOffset = 0;
};
