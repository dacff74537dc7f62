#pragma once

#include "audio/NoteEvent.h"
#include "framework/Service.h"
#include "framework/ServiceKeys.h"

// Finds transients in the input or the side-chain ports and adds them to the
// block's note events. Audio domain; audio thread.
class AbstractAudioTriggerProcessor : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::abstractAudioTriggerProcessor(); }

    ~AbstractAudioTriggerProcessor() override = default;

    // Scans numSamples samples of the ports and inserts what it finds.
    virtual void process (int numSamples, NoteEventList& events) = 0;
    // Samples of look-ahead the detection needs.
    virtual int getLatency() const = 0;
};
