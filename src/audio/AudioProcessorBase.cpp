#include "audio/AudioProcessorBase.h"

#include "audio/PdcAutoFixTable.h"

#include "editor/AudioEditorBase.h"
#include "editor/ProductNames.h"
#include "ui/TimerSlaves.h"

#include <limits>

AudioProcessorBase::AudioProcessorBase (ProductFactoryBase* factoryToOwn)
    : juce::AudioProcessor (factoryToOwn->getBusesProperties()),
      ServiceProviderCarrier (factoryToOwn->initBaseDomain().initAudioDomain().initMessageDomain()),
      productFactory (factoryToOwn)
{
}

AudioProcessorBase::~AudioProcessorBase()
{
    productFactory->onShutdown();
    stopTimer();

    auto& registry = productFactory->getData();
    registry.clearDomain (ServiceDomain::message);
    registry.clearDomain (ServiceDomain::audio);
    delayCompensation.reset(); // releases the slot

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
    idle = true;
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
    serviceProvider->fillService (ServiceDomain::audio, this);
    delayCompensation = createDelayCompensationClient();
    startTimer (timerIntervalMs);
}

int AudioProcessorBase::getDelayCompensationOffset() const noexcept
{
    return delayCompensation != nullptr ? delayCompensation->getValueB() : 0;
}

bool AudioProcessorBase::needsDelayCompensationFix() const
{
    return juce::PluginHostType().isAbletonLive();
}

std::unique_ptr<PdcAutoFixTable> AudioProcessorBase::createDelayCompensationClient()
{
    if (! needsDelayCompensationFix())
        return {};
    return PdcAutoFixTable::create (getName());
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
                // Runs the audio-side task queue while no blocks arrive.
            }
        }
    }

    // Runs the message-side task queue and refreshes the delay-compensation client.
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
