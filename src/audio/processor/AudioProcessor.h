#pragma once

#include "audio/processor/AudioProcessorBase.h"
#include "audio/processor/NoteReactiveProcessor.h"
#include "audio/processor/Port.h"

#include <limits>
#include <memory>
#include <vector>

class AbstractAudioTriggerProcessor;
class LatencyCompensationDelay;
class OscilloscopeProcessor;
class PluginState;
class StateListener;
class ToneTidewell;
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

    ToneTidewell& getModulationChain() noexcept { return *chain; }
    // The audio domain's document (null only in a registry without one).
    // Change its leaves only while no block runs.
    PluginState* getAudioDocument() noexcept { return audioDocument; }

protected:
    // The audio trigger's latency while it runs, plus the trigger look-ahead
    // while trigger smoothing is on and the loop restarts on triggers.
    int computeLatency() const override;
    void latencyUpdated (int latency) override;
    // The audio trigger's look-ahead at the current rate (0 without one).
    virtual int getAudioTriggerLatency() const;

    void scanMidiEvents (const juce::MidiBuffer& midi, int numSamples) override;
    void preProcessBlock (juce::AudioBuffer<float>& buffer) override;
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

    // The capture, switched on and off by the editor-open state.
    OscilloscopeProcessor* getOscilloscope() noexcept { return oscilloscope.get(); }

    // Mirrors the audio trigger's on switch, taken at the start of every block;
    // MIDI notes restart nothing while it is set.
    bool audioTriggerActive = false;
    // Set when the trigger went off; the next sub-block ends its MIDI notes.
    bool audioTriggerSwitchedOff = false;

    // Called with the audio document's rendered data of its used wave, at
    // registration and whenever the document's "usedWave" changes (on the
    // audio thread once the update tasks run there): points the oscillator
    // at it and at the wave's one-shot end phase.
    virtual void useWaveData (WaveData& data);

    // The audio domain's document; null only in a registry without one.
    PluginState* audioDocument = nullptr;

private:
    void dispatchNoteEvent (const NoteEvent& event);
    // Takes the trigger's on switch into audioTriggerActive; true when it changed.
    bool followAudioTriggerSwitch() noexcept;

    // Construction step 5: the 12 host parameters in slot order.
    void createHostParameters();
    // The band-frequency and mix smoothers, registered right after their parameters.
    void registerBandFrequencySmoother();
    void registerMixSmoother();

    // Points the oscillator at the used wave, follows the speed type with the
    // audio trigger's switch and the latency, trigger smoothing with the
    // latency, and the editor-open flag with the capture. Each listener also
    // runs once at once.
    void registerStateListeners();
    void usedWaveChanged();
    void speedTypeChanged();

    // The parts of a piece, in processing order. Each is a pass-through
    // until its node exists.
    void delayInputsByLatency (int length);
    void feedOscilloscopePhase();
    void runModulationChain (int length);
    void feedOscilloscope (int length, bool sideChainEnabled);

    // Construction step 4: the capture with one layer per column buffer.
    void createOscilloscope();
    // Feeds one layer; a constant port is expanded into the scratch port first.
    void feedOscilloscopeLayer (int layerIndex, const StereoPort& port, int length);

    AbstractAudioTriggerProcessor* audioTrigger = nullptr;
    std::unique_ptr<OscilloscopeProcessor> oscilloscope;
    StereoPort scopeScratch;

    // Delay the main input and the side-chain by the latency, so the audio
    // reaching the modulation lines up with the trigger detection.
    std::unique_ptr<LatencyCompensationDelay> inputLatencyDelay, sideChainLatencyDelay;

    std::unique_ptr<ToneTidewell> chain;
    // Declared after what they watch, so they detach first.
    std::vector<std::unique_ptr<StateListener>> stateListeners;

    int sideChainQuietCount = std::numeric_limits<int>::max();
    bool sideChainVisible = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioProcessor)
};
