#pragma once

#include "audio/trigger/AudioTriggerGraphData.h"
#include "audio/trigger/CircularFifoStream.h"
#include "audio/processor/NoteEvent.h"
#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

#include <juce_audio_basics/juce_audio_basics.h>

class AudioTriggerSettings;

// Finds transients in the input or the side-chain ports, adds them to the
// block's note events and optionally plays them as MIDI notes. Audio domain;
// process runs on the audio thread, the graph streams are read by the editor.
class AbstractAudioTriggerProcessor : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::abstractAudioTriggerProcessor(); }

    using GraphStream = CircularFifoStream<AudioTriggerGraphData::Element>;

    ~AbstractAudioTriggerProcessor() override = default;

    // The reader's ends of the graph: one element per 7 ms and per 1 ms.
    virtual GraphStream& getSlowGraphStream() = 0;
    virtual GraphStream& getFastGraphStream() = 0;

    // Samples of look-ahead the detection needs.
    virtual int getLatency() const = 0;
    virtual int getLookAhead() const = 0;

    // Added to the position of every MIDI note queued from now on.
    virtual void setMidiOutputOffset (int samples) = 0;

    // One sub-block of count samples starting at offset in the host block:
    // detects while the trigger is on, inserts its note-ons into events and
    // writes the due MIDI notes into midi.
    virtual void process (juce::MidiBuffer& midi, int offset, int count, NoteEventList& events) = 0;

    // Resets the filters and the detector and suspends detection until sound arrives.
    virtual void resetSilence() = 0;

    // The trigger was switched off: sends the note-offs of its sounding MIDI
    // notes at offset, drops the waiting ones and resets the detection.
    virtual void switchOff (juce::MidiBuffer& midi, int offset) = 0;

    // The settings the editor and the trigger state write.
    virtual AudioTriggerSettings& getSettings() = 0;

    // The graph is produced only while the editor shows it.
    virtual void setGraphEnabled (bool enabled) = 0;
};
