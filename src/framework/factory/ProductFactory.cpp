/*
 * Supplies the product's own part of the set-up. The base factory calls these overrides at fixed
 * points while it fills the service domains, and several of them rely on what it has registered by
 * then: AudioMath for the product services, the audio document for the processors, the
 * OpenGlHandler for the editor services. The services made here go into the same domains and are
 * found there by type.
 */
#include "framework/factory/ProductFactory.h"

#include "audio/processor/AllPorts.h"
#include "audio/math/AudioMath.h"
#include "audio/trigger/AudioTriggerProcessor.h"
#include "audio/processor/BypassProcessor.h"
#include "audio/math/FilterAudioMath.h"
#include "audio/midi/MidiPortsProcessor.h"
#include "audio/modulation/ValueSmootherProcessor.h"
#include "audio/math/WaveAudioMath.h"
#include "audio/oscillator/WaveProcessor.h"
#include "editor/ProductNotifications.h"
#include "ui/sheet/ProductStyles.h"
#include "editor/ProductUiFactory.h"
#include "editor/sysinfo/SystemInformationService.h"
#include "framework/services/SharedObjects.h"
#include "plugin_state/wave/FactoryWaves.h"
#include "plugin_state/document/PluginState.h"
#include "plugin_state/transmit/TidewellStateTransmitter.h"
#include "ui/services/OpenGlHandler.h"

#include <TidewellResources.h>

BusesProperties ProductFactory::createBusesProperties() const
{
    // The side-chain is added as the second input, which makes it input bus 1, and is off by
    // default; the main stereo pair stays bus 0.
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
        .withInput ("Sidechain", juce::AudioChannelSet::stereo(), false);
}

void ProductFactory::createProductServices()
{
    constexpr auto d = ServiceDomain::instance;
    fillServiceOwned (d, std::make_unique<SystemInformationService> (*this));
    auto shared = std::make_unique<SharedObjects>();
    // The reference is taken before the move empties the local pointer. The object itself stays
    // where it is, so the registry can own SharedObjects and merely point at the clipboard inside
    // it.
    auto& clipboard = shared->getWaveClipboard();
    fillServiceOwned (d, std::move (shared));
    fillService (d, &clipboard);
    // The built-in bank holds the default document (resources/VstBank.fxb,
    // made by tools/make-default-bank).
    fillServiceOwned<PluginStateTransmitter> (
        d, std::make_unique<TidewellStateTransmitter> (*this, TidewellResources::VstBank_fxb,
                                                       (size_t) TidewellResources::VstBank_fxbSize));
    // Dereferenced without a check: initBaseDomain has to register AudioMath before it calls this
    // method.
    auto& audioMath = *getService<AudioMath> (d);
    fillServiceOwned (d, std::make_unique<FilterAudioMath> (audioMath));
    fillServiceOwned (d, std::make_unique<WaveAudioMath> (audioMath));
}

void ProductFactory::createAudioProcessors()
{
    // AllPorts, WaveProcessor, MidiPortsProcessor, ValueSmootherProcessor,
    // BypassProcessor and AudioTriggerProcessor, in this order.
    constexpr auto d = ServiceDomain::audio;
    fillServiceOwned<AllPortsBase> (d, std::make_unique<AllPorts>());
    fillServiceOwned<AbstractWaveProcessor> (d, std::make_unique<WaveProcessor> (*this));
    // The audio copy's MIDI settings: their listeners run where the update
    // tasks run, and the ports carry device changes over to the message thread.
    auto midiPorts = std::make_unique<MidiPortsProcessor> (*this);
    // initAudioDomain registers the audio document before it calls this method. If the lookup
    // gives null or another document type, the ports are registered without MIDI states.
    if (auto* document = dynamic_cast<PluginState*> (getService<PluginStateBase> (d)))
        midiPorts->addMidiStates (document->midi);
    fillServiceOwned<AbstractMidiPortsProcessor> (d, std::move (midiPorts));
    fillServiceOwned<AbstractValueSmootherProcessor> (d, std::make_unique<ValueSmootherProcessor> (*this));
    fillServiceOwned (d, std::make_unique<BypassProcessor> (*this));
    fillServiceOwned<AbstractAudioTriggerProcessor> (d, std::make_unique<AudioTriggerProcessor> (*this));
}

void ProductFactory::createNotifications()
{
    fillServiceOwned (ServiceDomain::message, std::make_unique<ProductNotifications> (*this));
}

void ProductFactory::createUiServices()
{
    constexpr auto d = ServiceDomain::editor;
    fillServiceOwned (d, std::make_unique<ProductStyles> (juce::Colour (0xffffe12e), juce::Colour (0xff878387)));
    fillServiceOwned (d, std::make_unique<ProductUiFactory> (*this));
    // The handler exists by now because initEditorDomain registers it before calling this method.
    getService<OpenGlHandler> (d)->setOpenGlOffered (true);
}

void ProductFactory::fillInitialState (PluginStateBase& state)
{
    // A document of another type is left as it was created.
    if (auto* document = dynamic_cast<PluginState*> (&state))
        FactoryWaves::applyTo (*document);
}
