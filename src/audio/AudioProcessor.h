#pragma once

#include "audio/AudioProcessorBase.h"
#include "audio/NoteReactiveProcessor.h"

#include <limits>
#include <memory>

class AbstractAudioTriggerProcessor;
class PluginState;
class StateListener;
class WaveData;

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

protected:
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

    // Binds the engine to the audio document's leaves; called once while the
    // processor is constructed.
    void registerStateListeners();

    // Called with the rendered data of the used wave, at registration and
    // whenever "usedWave" changes (on the audio thread once the update tasks
    // run there). The wave oscillator is pointed at it here once it exists.
    virtual void useWaveData (WaveData&) {}

    PluginState* audioDocument = nullptr;

private:
    void dispatchNoteEvent (const NoteEvent& event);

    // The parts of a piece, in processing order. Each is a pass-through
    // until its node exists.
    void delayInputsByLatency (int length);
    void feedOscilloscopePhase();
    void runModulationChain (int length);
    void feedOscilloscope (int length, bool sideChainEnabled);

    AbstractAudioTriggerProcessor* audioTrigger = nullptr;
    std::unique_ptr<StateListener> usedWaveListener;

    int sideChainQuietCount = std::numeric_limits<int>::max();
    bool sideChainVisible = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioProcessor)
};
