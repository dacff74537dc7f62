#include "audio/processor/AudioProcessorBase.h"

#include "audio/delays/PdcAutoFixTable.h"

#include "audio/midi/AbstractMidiPortsProcessor.h"
#include "audio/modulation/AbstractValueSmootherProcessor.h"
#include "audio/oscillator/AbstractWaveProcessor.h"
#include "audio/processor/AllPorts.h"
#include "audio/math/AudioMath.h"
#include "audio/processor/BypassProcessor.h"
#include "audio/host/DawParameterHandler.h"
#include "audio/processor/MasterVolume.h"
#include "audio/host/ProgramNameUpdateFactory.h"
#include "editor/AudioEditorBase.h"
#include "editor/ProductNames.h"
#include "editor/update/UpdateCheck.h"
#include "framework/events/EventFactory.h"
#include "framework/services/HostInfo.h"
#include "framework/preferences/PreferenceKeys.h"
#include "framework/preferences/Preferences.h"
#include "framework/tasks/TaskQueue.h"
#include "framework/services/TransmitTarget.h"
#include "plugin_state/document/PluginStateBase.h"
#include "plugin_state/transmit/PluginStateTransmitter.h"
#include "state/dispatch/StateModelUpdateFactory.h"
#include "ui/services/TimerSlaves.h"

#include <limits>

AudioProcessorBase::AudioProcessorBase (ProductFactoryBase* factoryToOwn)
    : juce::AudioProcessor (factoryToOwn->getBusesProperties()),
      ServiceProviderCarrier (factoryToOwn->initBaseDomain().initAudioDomain().initMessageDomain()),
      productFactory (factoryToOwn)
{
    const auto& services = *serviceProvider;
    constexpr auto instance = ServiceDomain::instance;
    constexpr auto audio = ServiceDomain::audio;

    eventDispatcher = services.getService<AbstractEventDispatcher> (audio);
    hostInfo = services.getService<HostInfo> (instance);
    tempoScaledByDenominator = hostInfo != nullptr && hostInfo->flStudioMode == 1;
    preferences = services.getService<Preferences> (instance);
    updateCheck = services.getService<UpdateCheck> (instance);
    eventFactory = services.getService<EventFactory> (audio);
    directEventFactory = services.getService<EventFactory> (audio, ServiceKeys::directEventFactory());
    audioQueue = services.getService<TaskQueue> (audio);
    messageQueue = services.getService<TaskQueue> (ServiceDomain::message);
    parameterHandler = services.getService<DawParameterHandler> (audio);
    if (parameterHandler != nullptr)
        parameterHandler->setProcessor (this);
    stateTransmitter = services.getService<PluginStateTransmitter> (instance);
    liveDocument = services.getService<PluginStateBase> (audio);
    messageDocument = services.getService<PluginStateBase> (ServiceDomain::message);
    programNameUpdates = services.getService<ProgramNameUpdateFactory> (audio);

    // Loads applied off the message thread reach the audio copy first, under
    // the lock every consumer of the audio queue holds. The host parameters
    // show every load at once, whichever way it goes.
    if (auto* target = services.getService<TransmitTarget> (ServiceDomain::message))
    {
        target->setAudioRoute (services.getService<StateModelUpdateFactory> (audio), &getCallbackLock());
        target->setLoadListener (parameterHandler);
    }

    lookUpBlockLoopServices();
}

AudioProcessorBase::~AudioProcessorBase()
{
    productFactory->onShutdown();
    stopTimer();

    // Before the domains go: their shutdown still runs the queues, and a
    // processor on its way out tells the host nothing; the message copy it
    // listens to goes with domain 2.
    programNameListener.reset();
    programNameUpdates = nullptr;

    auto& registry = productFactory->getData();
    registry.clearDomain (ServiceDomain::message);
    registry.clearDomain (ServiceDomain::audio);
    delayCompensation.reset(); // releases the slot

    // Gone with the domains just cleared.
    eventDispatcher = nullptr;
    eventFactory = directEventFactory = nullptr;
    audioQueue = messageQueue = nullptr;

    cachedInputLayouts.clear();
    cachedOutputLayouts.clear();

    // Releases the registry: the remaining domains are cleared 3, 2, 1, 0.
    delete productFactory;
    productFactory = nullptr;
}

const juce::String AudioProcessorBase::getName() const
{
    return pluginDisplayName();
}

void AudioProcessorBase::releaseResources()
{
    if (directEventFactory != nullptr)
        directEventFactory->post (ActionEvent (EventIds::audioReleased));
    idle = true;
}

void AudioProcessorBase::prepareFramework()
{
    postDirectActionEvent (EventIds::prepareToPlay);
    // The audio queue has one consumer at a time: whoever holds the callback
    // lock (the host's save takes it too).
    const juce::ScopedLock lock (getCallbackLock());
    runAudioQueue();
}

void AudioProcessorBase::runAudioQueue()
{
    if (audioQueue != nullptr)
        audioQueue->runPending();
}

void AudioProcessorBase::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    hostBypassed = true;
    processBlock (buffer, midi);
    hostBypassed = false;
}

double AudioProcessorBase::getTailLengthSeconds() const
{
    return std::numeric_limits<double>::infinity();
}

juce::AudioProcessorEditor* AudioProcessorBase::createEditor()
{
    return productFactory->createEditor (*this);
}

const juce::String AudioProcessorBase::getProgramName (int)
{
    const juce::ScopedLock lock (programNameLock);
    return hostProgramName;
}

void AudioProcessorBase::changeProgramName (int, const juce::String& name)
{
    {
        const juce::ScopedLock lock (programNameLock);
        if (name == hostProgramName)
            return;
        hostProgramName = name;
    }

    // A host change (hostChange): both copies take it, and the listener does
    // not echo it back to the host.
    if (programNameUpdates != nullptr)
        programNameUpdates->postRename (name);
}

void AudioProcessorBase::storeHostProgramName (const juce::String& name)
{
    const juce::ScopedLock lock (programNameLock);
    hostProgramName = name;
}

void AudioProcessorBase::programNameChanged (const StateUpdateContext& context)
{
    const auto& metaData = messageDocument->metaData;
    storeHostProgramName (metaData.programName.getValue());

    // The host's own rename, and loads the host did not ask for as a new
    // program (its restore, the start-up default), are not reported.
    if (context.changeKind == StateUpdateContext::hostChange)
        return;
    if (context.changeKind == StateUpdateContext::loadChange)
    {
        const auto requester = metaData.requester.getValue();
        if (requester == LoadingRequester::Default || requester == LoadingRequester::Daw)
            return;
    }

    updateHostDisplay (ChangeDetails().withProgramChanged (true));
}

void AudioProcessorBase::getStateInformation (juce::MemoryBlock& dest)
{
    // JUCE's hosts hand in a block to fill, not to append to.
    dest.reset();

    if (stateTransmitter == nullptr || liveDocument == nullptr)
        return;

    StateTransferRequest request (dest, productFactory->createState());
    request.timestamp = juce::Time::currentTimeMillis();

    {
        // The audio copy is changed only by the audio queue's consumer, which
        // holds the callback lock (the block loop, the timer's idle path,
        // prepareToPlay); holding it here makes this thread that consumer
        // for a moment. Running the queue first takes in what is still on its
        // way: a restore made just before, host parameter changes and user
        // edits, so that a save right after a restore gives the restored
        // state even when no block ran in between (or no message loop runs).
        // The message copy would not do: it follows the audio copy only on
        // the message thread's timer. Only the copy is made under the lock;
        // encoding and compressing happen after it.
        const juce::ScopedLock lock (getCallbackLock());
        runAudioQueue();
        stateTransmitter->snapshotState (*liveDocument, request);
    }

    stateTransmitter->save (request);
}

void AudioProcessorBase::setStateInformation (const void* data, int size)
{
    if (stateTransmitter == nullptr)
        return;

    // A failed load leaves the live document as it is; apply reports it.
    StateLoadRequest request;
    request.data = size > 0 ? data : nullptr;
    request.size = (juce::uint32) juce::jmax (0, size);
    request.source = LoadingRequester::Daw;

    // An empty chunk is no state: the live document stays.
    if (request.data == nullptr)
        return;

    // Apply gives the host parameters the restored values before it returns
    // (the handler listens to the transmit target), on whatever thread this
    // is; the copies follow through their queues.
    auto result = stateTransmitter->load (request);
    // Off the message thread the message copy takes the restore only later:
    // the host's copy of the name goes ahead.
    const auto restoredName = result.success && result.state != nullptr ? result.state->metaData.programName.getValue()
                                                                        : juce::String();
    if (stateTransmitter->apply (result))
        storeHostProgramName (restoredName);
}

void AudioProcessorBase::getCurrentProgramStateInformation (juce::MemoryBlock& dest)
{
    getStateInformation (dest);
}

void AudioProcessorBase::setCurrentProgramStateInformation (const void* data, int size)
{
    setStateInformation (data, size);
}

void AudioProcessorBase::processorLayoutsChanged()
{
    if (hostInfo != nullptr && hostInfo->refreshesBusLayouts)
        cacheBusLayouts();
}

bool AudioProcessorBase::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mainIn = layouts.getMainInputChannelSet();
    const auto mainOut = layouts.getMainOutputChannelSet();

    if (mainIn != mainOut)
        return false;
    if (mainIn.size() < 1 || mainIn.size() > 2 || mainOut.size() > 2)
        return false;
    if (layouts.inputBuses.size() > 1 && layouts.inputBuses[1].size() > 2)
        return false;
    return true;
}

void AudioProcessorBase::cacheBusLayouts()
{
    const auto layout = getBusesLayout();
    cachedInputLayouts = layout.inputBuses;
    cachedOutputLayouts = layout.outputBuses;
}

void AudioProcessorBase::updateLatency()
{
    computedLatency = computeLatency();
    latencyUpdated (computedLatency);
}

void AudioProcessorBase::reportLatency()
{
    if (latencyReportSuppressed)
        return;

    const int slotValue = delayCompensation != nullptr ? delayCompensation->getValueA() : 0;
    const int computed = computedLatency;

    if (computed == lastReportedComputedLatency && slotValue == lastSlotValue)
    {
        firstReport = false;
        return;
    }

    const bool computedChanged = computed != lastReportedComputedLatency;
    lastReportedComputedLatency = computed;
    lastSlotValue = slotValue;

    const int reported = slotValue > 0 ? slotValue : computed;
    if (reported != getLatencySamples())
    {
        setLatencySamples (reported);
        updateHostDisplay (ChangeDetails().withLatencyChanged (true));
    }

    if (computedChanged && ! firstReport)
        latencyChanged();

    firstReport = false;
}

void AudioProcessorBase::postInit()
{
    if (parameterHandler != nullptr)
        parameterHandler->padToParameterCount();

    // The start-up document: the built-in default, or the initial request
    // when something filled it.
    PluginStateTransmitter::Result startResult;
    if (stateTransmitter != nullptr)
    {
        const auto& initial = stateTransmitter->getInitialRequest();
        startResult = stateTransmitter->load (initial.hasData() ? initial : stateTransmitter->getDefaultRequest());
    }

    serviceProvider->fillService (ServiceDomain::audio, this);

    runAudioQueue();
    if (stateTransmitter != nullptr)
        stateTransmitter->apply (startResult);
    runAudioQueue();

    if (messageDocument != nullptr)
    {
        auto& programName = messageDocument->metaData.programName;
        storeHostProgramName (programName.getValue());
        auto onChange = [this] (const StateUpdateContext& context, StateModel&) { programNameChanged (context); };
        auto listener = std::make_unique<StateModel::FunctionListener<decltype (onChange)>> (programName, onChange);
        programName.addListener (listener.get());
        programNameListener = std::move (listener);
    }

    // The bound members now hold the start-up document's values: they are
    // the parameters' defaults.
    if (parameterHandler != nullptr)
        parameterHandler->takeDefaultsFromMembers();
    delayCompensation = createDelayCompensationClient();

    startTimer (timerIntervalMs);
}

int AudioProcessorBase::getDelayCompensationOffset() const noexcept
{
    return delayCompensation != nullptr ? delayCompensation->getValueB() : 0;
}

bool AudioProcessorBase::needsDelayCompensationFix() const
{
    return hostInfo != nullptr && hostInfo->needsDelayCompensationFix;
}

std::unique_ptr<PdcAutoFixTable> AudioProcessorBase::createDelayCompensationClient()
{
    if (! needsDelayCompensationFix())
        return {};
    PdcAutoFixTable::Settings settings;
    if (preferences != nullptr)
        settings.maxValue = PdcAutoFixTable::maxValueFromPreference (preferences->get (PreferenceKeys::pdcAutoFixMaxSamples()));
    return PdcAutoFixTable::create (getName(), settings);
}

void AudioProcessorBase::timerCallback()
{
    const auto now = juce::Time::getApproximateMillisecondCounter();

    // Difference, not comparison: survives the 32-bit counter's wrap.
    const bool wasIdle = idle.exchange (false);
    if (wasIdle || now - lastBlockTime.load (std::memory_order_relaxed) > idleFallbackMs)
    {
        if (! isNonRealtime())
        {
            const juce::ScopedTryLock tryLock (getCallbackLock());
            if (tryLock.isLocked())
            {
                runAudioQueue();
                if (waveProcessor != nullptr)
                    waveProcessor->refresh();
            }
        }
    }

    if (messageQueue != nullptr)
        messageQueue->runPending();

    if (delayCompensation != nullptr)
        delayCompensation->refresh();

    if (auto* editor = dynamic_cast<AudioEditorBase*> (getActiveEditor()))
    {
        if (editor->isSetUp())
        {
            if (auto* slaves = serviceProvider->getService<TimerSlaves> (ServiceDomain::editor))
                slaves->tick();
            editor->startTriggerHintTimers();
        }
    }
}

//==============================================================================
// The block loop. Audio thread; it takes no lock and allocates nothing: the
// ports, the ramps and the event list are sized before the first block.

void AudioProcessorBase::lookUpBlockLoopServices()
{
    audioMath = serviceProvider->getService<AudioMath> (ServiceDomain::instance);
    waveProcessor = serviceProvider->getService<AbstractWaveProcessor> (ServiceDomain::audio);
    midiPorts = serviceProvider->getService<AbstractMidiPortsProcessor> (ServiceDomain::audio);
    valueSmoothers = serviceProvider->getService<AbstractValueSmootherProcessor> (ServiceDomain::audio);
    bypass = serviceProvider->getService<BypassProcessor> (ServiceDomain::audio);
    ports = static_cast<AllPorts*> (serviceProvider->getService<AllPortsBase> (ServiceDomain::audio));
    masterVolume = std::make_unique<MasterVolume> (*serviceProvider);

    if (audioMath != nullptr)
        audioMath->reset();
}

void AudioProcessorBase::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const juce::ScopedNoDenormals noDenormals;
    lastBlockTime.store (juce::Time::getApproximateMillisecondCounter(), std::memory_order_relaxed);

    const int numSamples = buffer.getNumSamples();

    // A bypass parameter of the host joins the request once the host
    // parameters exist.
    const bool bypassRequested = hostBypassed;
    if (bypass != nullptr)
        bypass->bypassRequested = bypassRequested;

    if (audioMath != nullptr)
    {
        const bool wasPlaying = audioMath->isPlaying();
        const int offsetB = getDelayCompensationOffset();
        audioMath->beginBlock (getPlayHead(), tempoScaledByDenominator, numSamples, offsetB);
        if (audioMath->isPlaying() != wasPlaying)
            postDirectActionEvent (audioMath->isPlaying() ? playbackStartedEventId : playbackStoppedEventId);
    }

    // With a MIDI output device the whole block reads the transport one
    // block ahead.
    const bool transportAhead = midiPorts != nullptr && midiPorts->isOutputInUse();
    if (transportAhead)
        advanceTransport (numSamples);

    if (midiPorts != nullptr)
        midiPorts->mergeDeviceMidi (midi, numSamples);

    scanMidiEvents (midi, numSamples);
    runAudioQueue();
    reportLatencyFromBlock();

    if (waveProcessor != nullptr)
        waveProcessor->refresh();
    preProcessBlock (buffer);

    for (int offset = 0; offset < numSamples; offset += maxSubBlockSize)
        processSubBlockWithBypass (buffer, midi, offset, std::min (numSamples - offset, maxSubBlockSize), bypassRequested);

    if (midiPorts != nullptr)
        midiPorts->finishBlockMidi (buffer, midi);
    postProcessBlock (buffer, midi);

    MasterVolume::apply (buffer, masterVolume->getGain());
    if (transportAhead)
        advanceTransport (-numSamples);

    // Output channels without an input (there are none in the supported
    // layouts) would carry garbage.
    for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, numSamples);
}

void AudioProcessorBase::processSubBlockWithBypass (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                                                    int offset, int length, bool bypassRequested)
{
    if (audioMath != nullptr)
        audioMath->prepareSubBlock (length);

    preProcessSubBlock (buffer, midi, offset, length);
    makeDryCopy (buffer, offset, length, bypassRequested);
    shapeInputForBypass (buffer, offset, length, bypassRequested);

    // The effect stops only once the fully bypassed state has outlasted the
    // latency, so the delayed dry signal has taken over.
    if (bypassRequested && bypass != nullptr && bypass->bypassedRun > (juce::uint64) getComputedLatency())
    {
        if (! bypassedPath)
        {
            bypassedPath = true;
            bypass->equalPower = true;
            onBypassStart();
        }
        processBypassedSubBlock (buffer, midi, offset, length);
    }
    else
    {
        if (bypassedPath)
        {
            onBypassEnd();
            bypassedPath = false;
        }
        processSubBlock (buffer, midi, offset, length);
    }

    crossfadeBypass (buffer, offset, length, bypassRequested);

    if (length > 0)
        advanceTransport (length);
}

void AudioProcessorBase::makeDryCopy (const juce::AudioBuffer<float>& buffer, int offset, int length, bool bypassRequested)
{
    if (bypass == nullptr)
        return;

    // Fully processed and staying so: crossfadeBypass reads no dry copy in
    // this sub-block, so only the delay's history needs the input.
    const bool dryUnread = ! bypassRequested && bypass->lastWetGain >= 1.0f
        && bypass->processedRun >= (juce::uint64) std::max (0, bypass->dryDelayLength);
    if (dryUnread && bypass->dryDelayLength > 0 && buffer.getNumChannels() > 0)
    {
        bypass->recordDry (buffer, offset, length);
        return;
    }

    if (bypass->dryDelayLength > 0 || bypassRequested || bypass->lastWetGain < 1.0f)
    {
        bypass->copyDry (buffer, offset, length);
        if (bypass->dryDelayLength > 0)
            bypass->delayDry (length, getComputedLatency());
    }
}

void AudioProcessorBase::shapeInputForBypass (juce::AudioBuffer<float>& buffer, int offset, int length, bool bypassRequested)
{
    if (bypass == nullptr || ! bypass->equalPower)
        return;

    if (bypassRequested && bypass->isFullyBypassed())
        bypass->muteInput (buffer, offset, length);
    else
        bypass->fadeInput (buffer, offset, length);
}

void AudioProcessorBase::crossfadeBypass (juce::AudioBuffer<float>& buffer, int offset, int length, bool bypassRequested)
{
    if (bypass == nullptr)
        return;

    const auto dryDelayLength = (juce::uint64) std::max (0, bypass->dryDelayLength);
    if (! bypassRequested && bypass->processedRun >= dryDelayLength)
        return;

    if (bypassRequested && bypass->bypassedRun >= dryDelayLength)
    {
        bypass->copyDryToOutput (buffer, offset, length);
        return;
    }

    bypass->crossfade (buffer, offset, length, getComputedLatency(), dryDelayLength > 0);
    if (bypass->isFullyProcessed())
        bypass->equalPower = false;
}

void AudioProcessorBase::postDirectActionEvent (int id)
{
    if (directEventFactory != nullptr)
        directEventFactory->post (ActionEvent (id));
}

void AudioProcessorBase::advanceTransport (int count) noexcept
{
    if (audioMath != nullptr)
        audioMath->advance (count);
}

void AudioProcessorBase::copyInputToPorts (const juce::AudioBuffer<float>& buffer, int offset, int length)
{
    if (ports == nullptr)
        return;

    const int bufferChannels = buffer.getNumChannels();
    const int mainChannels = std::min (getMainBusNumInputChannels(), bufferChannels);

    auto copyBus = [&] (StereoPort& port, int firstChannel, int numChannels)
    {
        if (numChannels <= 0)
        {
            port.setConstant (0.0f);
            return;
        }
        for (int c = 0; c < StereoPort::numChannels; ++c)
            juce::FloatVectorOperations::copy (port.channel (c),
                                               buffer.getReadPointer (firstChannel + std::min (c, numChannels - 1), offset),
                                               length);
        port.perSample = true;
    };

    copyBus (ports->mainInput, 0, mainChannels);

    const bool sideChainLaidOut = cachedInputLayouts.size() > 1 && cachedInputLayouts.getReference (1).size() > 0;
    const int sideChainChannels = sideChainLaidOut
        ? std::min (getChannelCountOfBus (true, 1), bufferChannels - mainChannels)
        : 0;
    copyBus (ports->sideChain, mainChannels, sideChainChannels);
}

void AudioProcessorBase::copyOutputFromPorts (juce::AudioBuffer<float>& buffer, int offset, int length)
{
    if (ports == nullptr)
        return;

    StereoPort::fillConstant (ports->output, length);

    const int outputChannels = std::min (getMainBusNumOutputChannels(), buffer.getNumChannels());
    for (int c = 0; c < std::min (outputChannels, StereoPort::numChannels); ++c)
        buffer.copyFrom (c, offset, ports->output.channel (c), length);
}
