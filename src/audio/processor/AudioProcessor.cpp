/*
 * Wires the product's nodes together and renders each sub-block as a row of pieces cut at the note
 * events. Events come from the MIDI scan and, while it is on, from the audio trigger; they are
 * played between two pieces, so a restart lands on its sample. A piece moves the control values
 * on, copies the host input to the shared ports, delays it by the current latency, runs the
 * modulation chain and copies the result back, feeding the oscilloscope on the way. Listeners on
 * the audio document keep the used wave, the trigger switch and the latency in step with the
 * state.
 */
#include "audio/processor/AudioProcessor.h"

#include "audio/trigger/AbstractAudioTriggerProcessor.h"
#include "audio/modulation/AbstractValueSmootherProcessor.h"
#include "audio/processor/AllPorts.h"
#include "audio/math/AudioMath.h"
#include "audio/trigger/AudioTriggerSettings.h"
#include "audio/processor/BypassProcessor.h"
#include "audio/host/DawParameterHandler.h"
#include "audio/delays/LatencyCompensationDelay.h"
#include "audio/processor/MasterVolume.h"
#include "audio/scope/OscilloscopeProcessor.h"
#include "audio/modulation/ToneTidewell.h"
#include "framework/factory/ProductFactory.h"
#include "framework/services/SharedObjects.h"
#include "plugin_state/document/PluginState.h"
#include "state/model/AttachFunctionListener.h"

#include <cmath>
#include <cstring>


AudioProcessor::AudioProcessor()
    : AudioProcessorBase (new ProductFactory())
{
    audioTrigger = serviceProvider->getService<AbstractAudioTriggerProcessor> (ServiceDomain::audio);
    audioDocument = dynamic_cast<PluginState*> (serviceProvider->getService<PluginStateBase> (ServiceDomain::audio));
    if (audioDocument != nullptr)
        masterVolume->bind (&audioDocument->getMainVolume());
    clearEvents();
    setNoteFilter (false, 0);

    createOscilloscope();
    createHostParameters();

    // The product factory always registers the ports and the document; the
    // chain needs both.
    jassert (ports != nullptr && audioDocument != nullptr);
    if (ports != nullptr && audioDocument != nullptr)
    {
        auto& document = *audioDocument;
        ToneTidewell::Bindings bindings;
        bindings.loopLength = &document.loopLength;
        bindings.speedType = &document.speedType;
        bindings.quality = &document.quality;
        bindings.triggerSmoothing = &document.triggerSmoothing;
        bindings.bandOn = &document.bandOn;
        bindings.bandSolo = &document.bandSolo;
        chain = std::make_unique<ToneTidewell> (*serviceProvider, *ports, bindings);

        constexpr double longestLatencySeconds = 0.016;
        // Both delays have the same limit because delayInputsByLatency sets them to the same
        // length.
        inputLatencyDelay = std::make_unique<LatencyCompensationDelay> (*serviceProvider, ports->mainInput, longestLatencySeconds);
        sideChainLatencyDelay = std::make_unique<LatencyCompensationDelay> (*serviceProvider, ports->sideChain, longestLatencySeconds);

        ports->mainInput.perSample = true;
        ports->sideChain.perSample = true;
    }

    // Comes after the chain and the oscilloscope are made: registration runs each handler once,
    // and a handler that finds a null pointer skips that part, so the start values would not reach
    // them.
    registerStateListeners();
    postInit();
}

AudioProcessor::~AudioProcessor()
{
    // The callbacks capture this and reach into the chain, so they go before the chain does.
    stateListeners.clear();
    chain.reset();
}

void AudioProcessor::registerStateListeners()
{
    if (audioDocument == nullptr)
        return;

    auto& document = *audioDocument;

    stateListeners.push_back (attachFunctionListener (document.usedWave, [this] (const StateUpdateContext&, StateModel&) { usedWaveChanged(); }));
    // Run once by hand so that the start value counts as well as later changes.
    usedWaveChanged();

    stateListeners.push_back (attachFunctionListener (document.speedType, [this] (const StateUpdateContext&, StateModel&) { speedTypeChanged(); }));
    speedTypeChanged();

    stateListeners.push_back (attachFunctionListener (document.triggerSmoothing, [this] (const StateUpdateContext&, StateModel&) { updateLatency(); }));
    updateLatency();

    // The capture runs while an editor shows it.
    auto& editorOpen = document.metaData.editorOpen;
    const auto followEditorOpen = [this, &editorOpen]
    {
        if (oscilloscope != nullptr)
            oscilloscope->setActive (editorOpen.getValue());
    };
    stateListeners.push_back (attachFunctionListener (editorOpen, [followEditorOpen] (const StateUpdateContext&, StateModel&)
                                        { followEditorOpen(); }));
    followEditorOpen();
}

// If there is no data at the index, the oscillator keeps the wave it had.
void AudioProcessor::usedWaveChanged()
{
    // A look-up in the fixed array: the call allocates nothing.
    if (auto* data = audioDocument->waveDatas.getElement (audioDocument->usedWave.getIndex()))
        useWaveData (*data);
}

// The end phase is looked up by the used index, so data must be the entry of that same index;
// otherwise a wave would end at another wave's phase.
void AudioProcessor::useWaveData (WaveData& data)
{
    if (chain != nullptr)
        chain->getOscillator().setWave (&data.getRendered(),
                                        audioDocument->oneShotEndPhase.getElement (audioDocument->usedWave.getIndex()));
}

void AudioProcessor::speedTypeChanged()
{
    const bool audioTriggered = OscControllerBeatRetriggered::isAudioTriggered (audioDocument->speedType.getValue());
    if (audioTrigger != nullptr)
        audioTrigger->getSettings().setActive (audioTriggered);
    // The setting is written above and read back here, so the cached switch is up to date when the
    // latency is summed in the next line.
    followAudioTriggerSwitch();
    updateLatency();
}

// Adds up, in samples, the parts that are in use: 256 for the trigger and 64 for the smoothing
// give 320. Smoothing counts only while the chain is retriggered, so the tempo-synced type adds
// nothing for it.
int AudioProcessor::computeLatency() const
{
    int latency = 0;
    if (audioTriggerActive)
        latency += getAudioTriggerLatency();
    if (chain != nullptr && chain->isTriggerSmoothingOn() && chain->isRetriggered())
        latency += chain->getTriggerSmoothingSamples();
    return latency;
}

int AudioProcessor::getAudioTriggerLatency() const
{
    return audioTrigger != nullptr ? audioTrigger->getLatency() : 0;
}

void AudioProcessor::latencyUpdated (int latency)
{
    // The oscilloscope layers take the smoothing part as their display offset.
    if (oscilloscope != nullptr)
        oscilloscope->setLatency (chain != nullptr && chain->isTriggerSmoothingOn() && chain->isRetriggered()
                                      ? chain->getTriggerSmoothingSamples()
                                      : 0);
    // The chain takes the whole sum: with 256 for the trigger and 64 for the smoothing it gets
    // 320, while the oscilloscope gets 64.
    if (chain != nullptr)
        chain->setLatency (latency);
}

void AudioProcessor::createOscilloscope()
{
    auto* shared = serviceProvider->getService<SharedObjects> (ServiceDomain::instance);
    if (shared == nullptr)
        return;

    oscilloscope = std::make_unique<OscilloscopeProcessor> (*serviceProvider);
    oscilloscope->setFollowsOneShot (true);
    for (int layer = 0; layer < SharedObjects::numScopeBuffers; ++layer)
        oscilloscope->addLayer (shared->getScopeBuffer (layer));
}

void AudioProcessor::createHostParameters()
{
    auto* handler = getParameterHandler();
    if (handler == nullptr || audioDocument == nullptr)
        return;

    auto& members = *audioDocument;

    // Counted in call order, Loop Length is in place 2, Used Wave 4, Band On 9, Band Frequency 10
    // and Mix 12. A call put in between would move the ones after it.
    handler->addReservedParameters (1);
    handler->addBoundParameter ("Loop Length", members.loopLength);
    handler->addReservedParameters (1);
    handler->addBoundParameter ("Used Wave", members.usedWave);
    handler->addReservedParameters (4);
    handler->addBoundParameter ("Band On", members.bandOn);
    handler->addBoundParameter ("Band Frequency", members.bandFrequency);
    registerBandFrequencySmoother();
    handler->addReservedParameters (1);
    handler->addBoundParameter ("Mix", members.mix);
    registerMixSmoother();
}

// The band frequency and the mix glide into their ports.
void AudioProcessor::registerBandFrequencySmoother()
{
    if (valueSmoothers != nullptr && ports != nullptr && audioDocument != nullptr)
        valueSmoothers->addValue (audioDocument->bandFrequency, ports->bandFrequency);
}

void AudioProcessor::registerMixSmoother()
{
    if (valueSmoothers != nullptr && ports != nullptr && audioDocument != nullptr)
        valueSmoothers->addValue (audioDocument->mix, ports->mix);
}

void AudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    // The rate is set first because the latency worked out below is counted in samples.
    if (audioMath != nullptr)
        audioMath->setSampleRate (sampleRate, maximumBlockSize);
    prepareFramework();
    // The figure for the new rate, not the old one, goes to the host.
    followAudioTriggerSwitch();
    updateLatency();
    reportLatency();
    cacheBusLayouts();

    // The count grows only while the layer is visible, and becoming visible sets it to 0, so
    // nothing is ever added to this largest value.
    sideChainQuietCount = std::numeric_limits<int>::max();
    sideChainVisible = false;
    if (oscilloscope != nullptr && oscilloscope->isEnabled())
        oscilloscope->requestReset (OscilloscopeProcessor::sideChainLayer);
}

void AudioProcessor::reset()
{
    if (audioMath != nullptr)
    {
        audioMath->reset();
        audioMath->stopTransport();
    }
    if (valueSmoothers != nullptr)
        valueSmoothers->reset();
    if (bypass != nullptr)
        bypass->reset();
    // Events left in the list would restart the loop in the next block.
    clearEvents();
    if (chain != nullptr)
        chain->reset();
    // The delay lines still hold input from before the reset, which would otherwise come out once
    // playback resumes.
    if (inputLatencyDelay != nullptr)
        inputLatencyDelay->clear();
    if (sideChainLatencyDelay != nullptr)
        sideChainLatencyDelay->clear();
}

void AudioProcessor::scanMidiEvents (const juce::MidiBuffer& midi, int)
{
    // The bytes are read in place, so no message is copied.
    for (const auto metadata : midi)
    {
        const auto* data = metadata.data;
        // A shorter message lacks the second data byte read below.
        if (metadata.numBytes < 3)
            continue;

        // The low four bits are the MIDI channel and are dropped, so notes on any channel count:
        // 0x93 reads as 0x90.
        const int status = data[0] & 0xf0;
        const int note = data[1];
        const int velocity = data[2];

        NoteEvent event;
        // A negative position is moved to the start of the block.
        event.position = std::max (0, metadata.samplePosition);

        // By MIDI convention a note-on with velocity 0 means note-off.
        if (status == 0x80 || (status == 0x90 && velocity == 0))
        {
            if (! passesNoteFilter (note))
                continue;
            event.kind = NoteEvent::noteOff;
            event.note = note;
        }
        else if (status == 0x90)
        {
            if (! passesNoteFilter (note))
                continue;
            event.kind = NoteEvent::noteOn;
            event.note = note;
            event.velocity = velocity;
        }
        else if (status == 0xb0 && note == 123)
        {
            // In a controller message the second byte is the controller number, and 123 is All
            // Notes Off. It names no note, so the note filter is not asked.
            event.kind = NoteEvent::allNotesOff;
        }
        else
        {
            continue;
        }

        addEvent (event);
    }
}

void AudioProcessor::preProcessBlock (juce::AudioBuffer<float>& buffer)
{
    AudioProcessorBase::preProcessBlock (buffer);

    // The trigger's latency counts while it is on; the block loop reports a
    // change from the next block on.
    if (followAudioTriggerSwitch())
        updateLatency();
}

// Returns true only when the cached switch changes. Going off leaves a mark, which makes
// processSubBlock call the trigger's switchOff once; going on again before that takes the mark
// back.
bool AudioProcessor::followAudioTriggerSwitch() noexcept
{
    const bool active = audioTrigger != nullptr && audioTrigger->getSettings().isActive();
    if (active == audioTriggerActive)
        return false;

    audioTriggerActive = active;
    audioTriggerSwitchedOff = ! active;
    return true;
}

void AudioProcessor::processSubBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int offset, int length)
{
    if (audioTriggerActive && audioTrigger != nullptr)
    {
        // The ports hold the whole undelayed sub-block while the trigger runs. Its events must be
        // in the list before the split below reads it; each piece then overwrites the ports with
        // its own samples.
        copyInputToPorts (buffer, offset, length);
        audioTrigger->process (midi, offset, length, events);
    }
    else if (audioTriggerSwitchedOff && audioTrigger != nullptr)
    {
        audioTriggerSwitchedOff = false;
        audioTrigger->switchOff (midi, offset);
    }

    splitAtEvents (buffer, midi, offset, length);
}

void AudioProcessor::processBypassedSubBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&, int, int length)
{
    // The events are discarded unplayed, so none of them restarts the loop once the bypass ends.
    dropEventsBefore (length);
}

// Needs the events in order of position, as the first one at or past length ends the walk. With
// length 512 and events at 100, 100 and 300 the pieces have 100, 200 and 212 samples, and both
// events at 100 are played before the second piece.
void AudioProcessor::splitAtEvents (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int offset, int length)
{
    int done = 0;
    size_t index = 0;

    while (index < events.size() && events[index].position < length)
    {
        // Positions never go back, even for an event placed before the piece.
        const int position = std::max (done, (int) events[index].position);
        if (position > done)
        {
            processPiece (buffer, midi, offset + done, position - done);
            // The next piece must see the transport at its own first sample, since the
            // tempo-synced phase is read from it.
            advanceTransport (position - done);
            done = position;
        }

        const auto groupPosition = events[index].position;
        while (index < events.size() && events[index].position == groupPosition)
            dispatchNoteEvent (events[index++]);
    }

    // The last piece does not move the transport. The advances made before it, 300 samples in the
    // example above, are taken back below, or they would count twice.
    if (done < length)
        processPiece (buffer, midi, offset + done, length - done);

    // The block loop advances by the whole sub-block.
    if (done != 0)
        advanceTransport (-done);

    dropEventsBefore (length);
}

void AudioProcessor::dispatchNoteEvent (const NoteEvent& event)
{
    switch (event.kind)
    {
        case NoteEvent::noteOn:       handleNoteEvent (event); break;
        case NoteEvent::noteOff:      handleNoteOff (event); break;
        case NoteEvent::allNotesOff:  handleAllNotesOff(); break;
        default: break;
    }
}

void AudioProcessor::processPiece (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int offset, int length)
{
    // Runs for each piece, not once per block, so that the smoothed ports hold this piece's values
    // when the chain reads them.
    if (valueSmoothers != nullptr)
        valueSmoothers->process (length);
    processSegment (buffer, midi, offset, length);
}

void AudioProcessor::processSegment (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&, int offset, int length)
{
    // The delays work on the ports, so each piece needs a fresh copy of its input before them.
    copyInputToPorts (buffer, offset, length);
    delayInputsByLatency (length);

    // A second input bus that is absent or has no channels counts as off.
    const bool sideChainEnabled = cachedInputLayouts.size() > 1 && cachedInputLayouts.getReference (1).size() > 0;

    // Must come before the chain runs, because rendering moves the phase on to the end of the
    // piece.
    feedOscilloscopePhase();
    runModulationChain (length);
    feedOscilloscope (length, sideChainEnabled);

    copyOutputFromPorts (buffer, offset, length);
}

void AudioProcessor::handleNoteEvent (const NoteEvent& event)
{
    // With the audio trigger on, MIDI notes do not restart the loop.
    if (audioTriggerActive && event.source != NoteEvent::audioTrigger)
        return;

    // The chain hears of each note that gets this far, whatever the speed type, but the layers
    // restart only when the type is a retriggered one.
    if (chain != nullptr && chain->isRetriggered() && oscilloscope != nullptr && oscilloscope->isEnabled())
        oscilloscope->restartLayers();
    if (chain != nullptr)
        chain->retrigger();
    // The document's trigger indicator (for the editor) is not toggled here:
    // a change of the audio copy posts a task from the message side's pool
    // of two per host parameter, which allocates and locks once a burst of
    // notes outruns the message thread (notes in every block show it).
}

void AudioProcessor::delayInputsByLatency (int length)
{
    // Summed again for each piece, and given to both delays so that the input and the side-chain
    // stay in line with each other.
    const int latency = computeLatency();
    for (auto* delay : { inputLatencyDelay.get(), sideChainLatencyDelay.get() })
    {
        if (delay != nullptr)
        {
            delay->setDelays (latency);
            delay->process (length);
        }
    }
}

void AudioProcessor::feedOscilloscopePhase()
{
    if (oscilloscope == nullptr || ! oscilloscope->isActive() || ! oscilloscope->isEnabled() || chain == nullptr)
        return;

    // A one-shot sweep ends at the right edge; a looping one wraps.
    const auto& oscillator = chain->getOscillator();
    const bool oneShot = oscillator.isOneShot();
    const double phase = oscillator.getPhase();
    // A looping phase of 2.75 shows as 0.75.
    double shown = phase - std::floor (phase);
    // A stopped one-shot phase runs on past 1, and the clamp keeps it at the edge: 1.2 shows as 1.
    if (oscilloscope->getFollowsOneShot() && oneShot)
        shown = juce::jlimit (0.0, 1.0, phase);
    oscilloscope->setOscillatorState ((float) oscillator.getRate(), (float) shown, oneShot);
}

void AudioProcessor::runModulationChain (int length)
{
    // Without a chain the input goes to the output unchanged.
    if (chain != nullptr)
        chain->process (length);
    else if (ports != nullptr)
        StereoPort::copyRange (ports->output, ports->mainInput, length);
}

void AudioProcessor::feedOscilloscope (int length, bool sideChainEnabled)
{
    if (oscilloscope == nullptr || ! oscilloscope->isActive() || ports == nullptr)
        return;

    // The input port has been through the delay by now, so this layer shows the samples the chain
    // worked on.
    feedOscilloscopeLayer (OscilloscopeProcessor::inputLayer, ports->mainInput, length);
    feedOscilloscopeLayer (OscilloscopeProcessor::outputLayer, ports->output, length);

    if (! sideChainEnabled)
        return;

    // The side-chain layer shows while the side-chain differs from the input
    // and is not silent, and hides after a second of the two being equal.
    const auto& side = ports->sideChain;
    const auto& main = ports->mainInput;
    const auto bytes = sizeof (float) * (size_t) length;
    // Bytes are compared, not numbers: a NaN equals an identical NaN, while 0 and -0 differ.
    const bool differs = std::memcmp (side.channel (0), main.channel (0), bytes) != 0
                      || std::memcmp (side.channel (1), main.channel (1), bytes) != 0;

    if (differs)
    {
        // A constant port is judged by its first sample.
        const int checked = side.perSample ? length : 1;
        auto notZero = [checked] (const float* samples)
        {
            for (int i = 0; i < checked; ++i)
                if (! (samples[i] == 0.0f)) // NaN counts as not 0
                    return true;
            return false;
        };
        // A side-chain that differs from the input but is silent leaves both the count and the
        // visibility as they are.
        if (notZero (side.channel (0)) || notZero (side.channel (1)))
        {
            sideChainQuietCount = 0;
            sideChainVisible = true;
        }
    }
    else if (sideChainVisible)
    {
        // Counts the samples of equal pieces since the side-chain was last heard to differ. At
        // 48000 Hz with pieces of 512 the layer hides after 94 of them, as 93 make only 47616
        // samples.
        sideChainQuietCount += length;
        const int oneSecond = audioMath != nullptr ? (int) audioMath->getSampleRate() : 44100;
        if (sideChainQuietCount >= oneSecond)
        {
            sideChainVisible = false;
            if (oscilloscope->isEnabled())
                oscilloscope->requestReset (OscilloscopeProcessor::sideChainLayer);
        }
    }

    if (sideChainVisible)
        feedOscilloscopeLayer (OscilloscopeProcessor::sideChainLayer, side, length);
}

// Does not test the oscilloscope pointer itself; feedOscilloscope has done so before it calls.
void AudioProcessor::feedOscilloscopeLayer (int layerIndex, const StereoPort& port, int length)
{
    const StereoPort* source = &port;
    if (! port.perSample)
    {
        // A constant port is spread over the scratch port because feed is handed one value per
        // sample. The shared port stays constant for its other readers, and the next constant
        // layer overwrites the scratch.
        StereoPort::copyRange (scopeScratch, port, length);
        StereoPort::fillConstant (scopeScratch, length);
        source = &scopeScratch;
    }
    oscilloscope->feed (layerIndex, source->channel (0), source->channel (1), length);
}
