/*
 * Ties the host's calls to the product's services, which the constructor builds and caches and the
 * destructor takes down. The derived constructor calls postInit, which registers the processor,
 * runs the audio queue and starts the timer. From then on the timer runs the message queue and
 * ticks the editor, and it runs the audio queue itself when blocks have stopped coming. Latency
 * takes two steps that share computedLatency: updateLatency computes it, then reportLatency tells
 * the host.
 */
#include "audio/AudioProcessorBase.h"

#include "editor/AudioEditorBase.h"
#include "editor/ProductNames.h"
#include "editor/UpdateCheck.h"
#include "framework/EventFactory.h"
#include "framework/HostInfo.h"
#include "framework/Preferences.h"
#include "framework/TaskQueue.h"
#include "ui/TimerSlaves.h"

#include <limits>

// The bases are built from the raw factory pointer, because productFactory is a member and is set
// only after them. This object owns the factory and deletes it in the destructor.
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
    preferences = services.getService<Preferences> (instance);
    updateCheck = services.getService<UpdateCheck> (instance);
    eventFactory = services.getService<EventFactory> (audio);
    directEventFactory = services.getService<EventFactory> (audio, ServiceKeys::directEventFactory());
    audioQueue = services.getService<TaskQueue> (audio);
    messageQueue = services.getService<TaskQueue> (ServiceDomain::message);
}

AudioProcessorBase::~AudioProcessorBase()
{
    productFactory->onShutdown();
    // The timer stops before the domains are cleared, because its callback uses the queues and
    // services in them.
    stopTimer();

    auto& registry = productFactory->getData();
    registry.clearDomain (ServiceDomain::message);
    registry.clearDomain (ServiceDomain::audio);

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
    // Lets the next timer tick run the audio queue without waiting for idleFallbackMs to pass.
    idle = true;
}

void AudioProcessorBase::prepareFramework()
{
    if (directEventFactory != nullptr)
        directEventFactory->post (ActionEvent (EventIds::prepareToPlay));
    runAudioQueue();
}

void AudioProcessorBase::runAudioQueue()
{
    if (audioQueue != nullptr)
        audioQueue->runPending();
}

void AudioProcessorBase::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // The flag is set just for this call, so a bypassed block takes the same processBlock path as
    // a normal one.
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
    return {};
}

void AudioProcessorBase::changeProgramName (int, const juce::String&)
{
}

void AudioProcessorBase::getStateInformation (juce::MemoryBlock& dest)
{
    // The state transmitter writes the document here.
    dest.reset();
}

void AudioProcessorBase::setStateInformation (const void* data, int size)
{
    // The state transmitter loads and applies the document here; a failed
    // load leaves the live document as it is.
    juce::ignoreUnused (data, size);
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
    cacheBusLayouts();
}

bool AudioProcessorBase::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mainIn = layouts.getMainInputChannelSet();
    const auto mainOut = layouts.getMainOutputChannelSet();

    if (mainIn != mainOut)
        return false;
    // With equal main sets this leaves mono to mono and stereo to stereo; a disabled main input
    // has size 0 and is refused.
    if (mainIn.size() < 1 || mainIn.size() > 2 || mainOut.size() > 2)
        return false;
    // Bus 1 may be absent, disabled (size 0), mono or stereo.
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
}

void AudioProcessorBase::reportLatency()
{
    // Returns before the last reported values change, so a latency that moved meanwhile is still
    // picked up by the first call after suppression ends.
    if (latencyReportSuppressed)
        return;

    const int slotValue = 0; // the delay-compensation table's value A, once there is a client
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
    // Example: the last computed value was 0 and it is now 64. With slotValue 0, reported is 64,
    // so a host still at 0 is told. The latencyChanged call below follows the computed value
    // instead and does not depend on this test.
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
    serviceProvider->fillService (ServiceDomain::audio, this);

    runAudioQueue();
    // The transmitter applies the default document here, then the audio queue runs again.
    runAudioQueue();

    startTimer (timerIntervalMs);
}

void AudioProcessorBase::timerCallback()
{
    const auto now = juce::Time::getApproximateMillisecondCounter();

    // Difference, not comparison: survives the 32-bit counter's wrap.
    const bool wasIdle = idle.exchange (false);
    // Across the wrap, a last block at 4294967290 and a now of 10 give 16 ms in unsigned
    // arithmetic.
    if (wasIdle || now - lastBlockTime.load (std::memory_order_relaxed) > idleFallbackMs)
    {
        // An offline render can leave long gaps between blocks, so elapsed time does not show
        // there that the audio has stopped.
        if (! isNonRealtime())
        {
            // Only tries the lock, so the message thread never waits for a running block; a tick
            // that fails to get it leaves the audio queue alone.
            const juce::ScopedTryLock tryLock (getCallbackLock());
            if (tryLock.isLocked())
            {
                runAudioQueue();
                // The wave processor refreshes its tables here.
            }
        }
    }

    if (messageQueue != nullptr)
        messageQueue->runPending();

    // The delay-compensation client is refreshed here.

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
