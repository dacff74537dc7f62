#pragma once

#include "audio/AudioProcessorBase.h"
#include "audio/NoteReactiveProcessor.h"

#include <limits>
#include <memory>

class AbstractAudioTriggerProcessor;
class LatencyCompensationDelay;

// The plug-in's processor: the product part over AudioProcessorBase. It
// cuts every sub-block at the block's note events and runs each piece
// through the ports. One per plug-in instance, created by the JUCE clients
// through createPluginFilter; its block functions run on the audio thread.
class AudioProcessor : public NoteReactiveProcessor,
                       public AudioProcessorBase
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::audioProcessor(); }

    AudioProcessor();
    ~AudioProcessor() override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void reset() override;

    // The settings the latency depends on, besides the rate. The document's
    // speedType and triggerSmoothing listeners call these; each recomputes
    // the latency, which the host sees from the next block on.
    // Speed type 0 runs on the tempo grid, 1 and 2 restart on MIDI notes, 3
    // and 4 on the audio trigger, which they switch on.
    void setSpeedType (int speedType);
    void setTriggerSmoothing (bool on);

    static bool isRetriggeredSpeedType (int speedType) noexcept { return speedType >= 1 && speedType <= 4; }
    static bool isAudioTriggeredSpeedType (int speedType) noexcept { return speedType == 3 || speedType == 4; }

    // The part of the latency that the trigger look-ahead adds at the current
    // rate: 0 unless retriggers are smoothed.
    int getTriggerSmoothingLatency() const;

protected:
    // The audio trigger's latency while it is on, plus the trigger
    // look-ahead while retriggers are smoothed.
    int computeLatency() const override;
    // The audio trigger's look-ahead at the current rate (0 without one).
    virtual int getAudioTriggerLatency() const;

    void scanMidiEvents (const juce::MidiBuffer& midi, int numSamples) override;
    void processSubBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int offset, int length) override;
    void processBypassedSubBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int offset, int length) override;

    // One piece between note events: the value smoothers, then the segment.
    virtual void processPiece (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int offset, int length);
    virtual void processSegment (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int offset, int length);
    virtual void handleNoteEvent (const NoteEvent& event);
    virtual void handleNoteOff (const NoteEvent&) {}
    virtual void handleAllNotesOff() {}

    // Cuts the sub-block at the note events before its end, keeping the
    // transport at the start of each piece; later events move into the next
    // sub-block.
    void splitAtEvents (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int offset, int length);

    // Mirrors the audio trigger's on switch; MIDI notes restart nothing while it is set.
    bool audioTriggerActive = false;

private:
    void dispatchNoteEvent (const NoteEvent& event);

    // The parts of a piece, in processing order. Each is a pass-through
    // until its node exists.
    void delayInputsByLatency (int length);
    void feedOscilloscopePhase();
    void runModulationChain (int length);
    void feedOscilloscope (int length, bool sideChainEnabled);

    AbstractAudioTriggerProcessor* audioTrigger = nullptr;

    // Delay the main input and the side-chain by the latency, so the audio
    // reaching the modulation lines up with the trigger detection.
    std::unique_ptr<LatencyCompensationDelay> inputLatencyDelay, sideChainLatencyDelay;

    int speedType = 0;
    bool triggerSmoothing = true;

    int sideChainQuietCount = std::numeric_limits<int>::max();
    bool sideChainVisible = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioProcessor)
};
