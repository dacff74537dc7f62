#pragma once

#include "audio/trigger/AbstractAudioTriggerProcessor.h"
#include "audio/delays/AlignedFloatBuffer.h"
#include "audio/processor/AudioNode.h"
#include "audio/trigger/AudioTriggerFluxEnvelope.h"
#include "audio/trigger/AudioTriggerOnsetDetector.h"
#include "audio/trigger/AudioTriggerSettings.h"
#include "audio/trigger/DataAggregator.h"
#include "audio/processor/Port.h"
#include "audio/math/SamplerateListener.h"
#include "audio/trigger/TriggerNoteQueue.h"
#include "state/model/AbstractBroadcaster.h"


class AbstractMidiPortsProcessor;
class AllPorts;
class AudioMath;

// The audio trigger: picks the input or the side-chain, suspends itself after
// two seconds of silence, band-limits the signal, runs the flux envelope and
// the onset detector over it, turns every onset above the threshold into a
// note-on event and, when a MIDI note is chosen, into a 100 ms MIDI note, and
// streams a level and detection graph to the editor. Created by the product
// factory, owned by the audio domain; audio thread, apart from construction
// and sampleRateChanged (the thread that prepares the processor).
class AudioTriggerProcessor : public AbstractAudioTriggerProcessor,
                              public AudioNode,
                              public AbstractBroadcaster<SamplerateListener>::SingleListener
{
public:
    static constexpr juce::int64 idleSilence = 1536000; // two seconds at 768 kHz

    explicit AudioTriggerProcessor (const ServiceProvider& provider);
    ~AudioTriggerProcessor() override;

    GraphStream& getSlowGraphStream() override { return slowStream; }
    GraphStream& getFastGraphStream() override { return fastStream; }
    int getLatency() const override { return detector.getMinLength(); }
    int getLookAhead() const override { return 0; }
    void setMidiOutputOffset (int samples) override { noteQueue.setPositionOffset (samples); }
    void process (juce::MidiBuffer& midi, int offset, int count, NoteEventList& events) override;
    void resetSilence() override;
    void switchOff (juce::MidiBuffer& midi, int offset) override;
    AudioTriggerSettings& getSettings() override { return settings; }
    void setGraphEnabled (bool enabled) override { graphEnabled.store (enabled, std::memory_order_relaxed); }

    void sampleRateChanged (double rate) override;

    // Emits the queue's due note-ons and note-offs of a sub-block into midi
    // (or to the MIDI output device while one is in use).
    void scheduleMidiNotes (TriggerNoteQueue& queue, juce::MidiBuffer& midi, int offset, int count);

    // Merges a graph element into a window's running element.
    struct AccumulateGraphElement
    {
        void operator() (AudioTriggerGraphData::Element& sum, const AudioTriggerGraphData::Element& e) const noexcept;
    };

    // After process: the onset signal of the sub-block, an onset's level where
    // it exceeded the threshold and the negated signal elsewhere.
    const MonoPort& getOnsetSignal() const noexcept { return fluxPort; }
    const AudioTriggerOnsetDetector& getOnsetDetector() const noexcept { return detector; }
    const TriggerNoteQueue& getNoteQueue() const noexcept { return noteQueue; }
    int getSlowWindow() const noexcept { return slowAggregator.getWindow(); }
    int getFastWindow() const noexcept { return fastAggregator.getWindow(); }
    int getLevelRingSize() const noexcept { return levelRing.getSize(); }
    bool isIdle() const noexcept { return idle; }

    // Hz of a normalised cutoff: 20.6 Hz at 0, ten octaves up at 1.
    static float cutoffFrequency (float normalised) noexcept;

private:
    void detect (int count, NoteEventList& events);
    void resetDetection() noexcept;
    void preFilter (int count) noexcept;
    void addOnsets (int count, NoteEventList& events) noexcept;
    void writeGraph (int count) noexcept;
    // Into the block's MIDI, or to the MIDI output device while one is in use.
    void sendMidi (juce::MidiBuffer& midi, const juce::MidiMessage& message, int position);

    AudioTriggerSettings& settings; // held by SharedObjects
    AllPorts* ports = nullptr;
    AudioMath* audioMath = nullptr;
    AbstractMidiPortsProcessor* midiPorts = nullptr;

    // One-pole cascades: [channel][stage].
    float highPassStates[2][4] {};
    float lowPassStates[2][4] {};

    StereoPort detectorInput;
    MonoPort fluxPort;
    MonoPort detectorOutput;

    AudioTriggerFluxEnvelope fluxEnvelope;
    AudioTriggerOnsetDetector detector;

    AlignedFloatBuffer levelRing;

    GraphStream slowStream, fastStream;
    DataAggregator<AudioTriggerGraphData::Element, AccumulateGraphElement> slowAggregator { slowStream, 220 };
    DataAggregator<AudioTriggerGraphData::Element, AccumulateGraphElement> fastAggregator { fastStream, 44 };

    TriggerNoteQueue noteQueue;

    juce::int64 silenceCounter = idleSilence;
    bool idle = true;
    std::atomic<bool> graphEnabled { false };

    JUCE_DECLARE_NON_COPYABLE (AudioTriggerProcessor)
};
