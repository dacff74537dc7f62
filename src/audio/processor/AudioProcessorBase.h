#pragma once

#include "framework/factory/ProductFactoryBase.h"
#include "framework/services/ServiceProviderCarrier.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

class PdcAutoFixTable;
class AbstractMidiPortsProcessor;
class AbstractValueSmootherProcessor;
class AbstractWaveProcessor;
class AllPorts;
class AudioMath;
class BypassProcessor;
class DawParameterHandler;
class MasterVolume;
class PluginStateBase;
class PluginStateTransmitter;
class ProgramNameUpdateFactory;
class StateListener;
struct StateUpdateContext;

class AbstractEventDispatcher;
class EventFactory;
class HostInfo;
class Preferences;
class TaskQueue;
class UpdateCheck;

// Product-independent part of the plug-in's processor. It owns the product
// factory and with it the instance's service registry, runs the block loop,
// reports latency, keeps a 50 ms message-thread timer, saves and restores the
// state for the host and creates the editor.
//
// Threads: processBlock on the audio thread; construction, the timer and the
// editor on the message thread; prepare, release, reset, save and restore on
// whatever thread the host calls them from. docs/architecture.md follows one
// block, one edit and one save and restore through the layers.
class AudioProcessorBase : public juce::AudioProcessor,
                           public ServiceProviderCarrier,
                           private juce::Timer,
                           public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::audioProcessorBase(); }

    static constexpr int timerIntervalMs = 50;
    static constexpr juce::uint32 idleFallbackMs = 1200;

    // Action events the block loop posts when the host transport starts and stops.
    static constexpr int playbackStartedEventId = 5;
    static constexpr int playbackStoppedEventId = 6;

    explicit AudioProcessorBase (ProductFactoryBase* factoryToOwn);
    ~AudioProcessorBase() override;

    const juce::String getName() const override;

    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool supportsMPE() const override { return false; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;

    void getStateInformation (juce::MemoryBlock& dest) override;
    void setStateInformation (const void* data, int size) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& dest) override;
    void setCurrentProgramStateInformation (const void* data, int size) override;

    void processorLayoutsChanged() override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    ProductFactoryBase& getProductFactory() const { return *productFactory; }

    // The latency computed from the current settings, last stored by updateLatency.
    int getComputedLatency() const { return computedLatency; }

    // Services looked up once at construction; null when a domain lacks them.
    AbstractEventDispatcher* getEventDispatcher() const { return eventDispatcher; }
    HostInfo* getHostInfo() const { return hostInfo; }
    Preferences* getPreferences() const { return preferences; }
    UpdateCheck* getUpdateCheck() const { return updateCheck; }
    EventFactory* getEventFactory() const { return eventFactory; }
    EventFactory* getDirectEventFactory() const { return directEventFactory; }
    TaskQueue* getAudioQueue() const { return audioQueue; }
    TaskQueue* getMessageQueue() const { return messageQueue; }
    DawParameterHandler* getParameterHandler() const { return parameterHandler; }
    PluginStateTransmitter* getStateTransmitter() const { return stateTransmitter; }

protected:
    // Latency in samples that the current settings need.
    virtual int computeLatency() const { return 0; }
    // Stores computeLatency and hands it to latencyUpdated.
    void updateLatency();
    // The product passes the new computed latency on to its nodes.
    virtual void latencyUpdated (int latency) { juce::ignoreUnused (latency); }
    void reportLatency();
    // The block loop's report: the first block reports nothing, later ones do.
    void reportLatencyFromBlock() { reportLatency(); latencyReportSuppressed = false; }
    virtual void latencyChanged() {}

    // The delay-compensation table's transport offset in samples (0 without a
    // client), for the block start. Audio thread.
    int getDelayCompensationOffset() const noexcept;
    // Whether the host needs the delay-compensation table. Stands in for the
    // host information service's flag until that service exists.
    bool needsDelayCompensationFix() const;
    // The client postInit keeps: none unless the host needs it.
    virtual std::unique_ptr<PdcAutoFixTable> createDelayCompensationClient();

    // End of construction: default state, parameter defaults, registration
    // of this processor as a service, and the start of the timer.
    void postInit();

    // The framework's part of prepareToPlay: tells the audio side (event 4)
    // and runs the audio queue. Called from the product's prepareToPlay, on
    // the host's thread, while no block runs.
    void prepareFramework();

    // The audio queue's work: at the start of every block (audio thread), and
    // while no blocks come from the timer under the callback lock.
    void runAudioQueue();

    void cacheBusLayouts();

    //==============================================================================
    // The block loop: sub-blocks of at most this many samples, so that every
    // port holds one.
    static constexpr int maxSubBlockSize = 512;

    // Hooks of the block loop, in the order it calls them.
    virtual void onBypassStart() {}
    virtual void onBypassEnd() {}
    virtual void scanMidiEvents (const juce::MidiBuffer& midi, int numSamples) { juce::ignoreUnused (midi, numSamples); }
    virtual void preProcessBlock (juce::AudioBuffer<float>& buffer) { juce::ignoreUnused (buffer); }
    virtual void preProcessSubBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int offset, int length)
    {
        juce::ignoreUnused (buffer, midi, offset, length);
    }
    virtual void processSubBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int offset, int length) = 0;
    virtual void processBypassedSubBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int offset, int length)
    {
        juce::ignoreUnused (buffer, midi, offset, length);
    }
    virtual void postProcessBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) { juce::ignoreUnused (buffer, midi); }

    // Main input (channel 0 twice for a mono bus) and side-chain (constant 0
    // while its bus is off) into the ports, and the output port back.
    virtual void copyInputToPorts (const juce::AudioBuffer<float>& buffer, int offset, int length);
    virtual void copyOutputFromPorts (juce::AudioBuffer<float>& buffer, int offset, int length);

    // Posts an ActionEvent through the audio domain's direct event factory.
    virtual void postDirectActionEvent (int id);

    // Moves the transport by count samples (negative moves back).
    void advanceTransport (int count) noexcept;

    // Set for the host that reports its tempo in beats of the time-signature
    // denominator; filled from the host information.
    bool tempoScaledByDenominator = false;

    // Services of the block loop, looked up once at construction; the
    // optional ones stay null until they are registered.
    AudioMath* audioMath = nullptr;
    AbstractWaveProcessor* waveProcessor = nullptr;
    AbstractMidiPortsProcessor* midiPorts = nullptr;
    AbstractValueSmootherProcessor* valueSmoothers = nullptr;
    BypassProcessor* bypass = nullptr;
    AllPorts* ports = nullptr;
    std::unique_ptr<MasterVolume> masterVolume;

    bool bypassedPath = false;
    //==============================================================================

    std::atomic<juce::uint32> lastBlockTime { 0 };
    std::atomic<bool> idle { false };
    bool hostBypassed = false;

    juce::Array<juce::AudioChannelSet> cachedInputLayouts, cachedOutputLayouts;

private:
    void timerCallback() override;

    void lookUpBlockLoopServices();
    void processSubBlockWithBypass (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                                    int offset, int length, bool bypassRequested);
    void makeDryCopy (const juce::AudioBuffer<float>& buffer, int offset, int length, bool bypassRequested);
    void shapeInputForBypass (juce::AudioBuffer<float>& buffer, int offset, int length, bool bypassRequested);
    void crossfadeBypass (juce::AudioBuffer<float>& buffer, int offset, int length, bool bypassRequested);

    ProductFactoryBase* productFactory;
    std::unique_ptr<PdcAutoFixTable> delayCompensation;

    AbstractEventDispatcher* eventDispatcher = nullptr;
    HostInfo* hostInfo = nullptr;
    Preferences* preferences = nullptr;
    UpdateCheck* updateCheck = nullptr;
    EventFactory* eventFactory = nullptr;
    EventFactory* directEventFactory = nullptr;
    TaskQueue* audioQueue = nullptr;
    TaskQueue* messageQueue = nullptr;
    DawParameterHandler* parameterHandler = nullptr;
    PluginStateTransmitter* stateTransmitter = nullptr;
    PluginStateBase* liveDocument = nullptr; // the audio domain's
    PluginStateBase* messageDocument = nullptr;
    ProgramNameUpdateFactory* programNameUpdates = nullptr;

    // Hosts ask for the program name on any thread (a VST2 host's
    // effGetProgramName often on its message thread, sometimes on its own),
    // while the document's text belongs to its domain's thread. So the host
    // reads a copy of its own: it follows the message copy of the document
    // (its listener, on the message thread) and is set ahead by the host's
    // rename and restore, so that a host reading right after its own call
    // sees what it set. Only non-audio threads take this lock; the audio
    // thread never touches the copy.
    juce::CriticalSection programNameLock;
    juce::String hostProgramName;
    void storeHostProgramName (const juce::String& name);
    // The message copy's programName: keeps the host's copy and tells the
    // host about a new program.
    std::unique_ptr<StateListener> programNameListener;
    void programNameChanged (const StateUpdateContext& context);

    bool latencyReportSuppressed = true;
    bool firstReport = true;
    int computedLatency = 0;
    int lastReportedComputedLatency = 0;
    int lastSlotValue = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioProcessorBase)
};
