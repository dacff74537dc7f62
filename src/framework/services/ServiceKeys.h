/*
 * Supplies the identifiers that services are filed and found under in a ServiceProvider. A macro
 * table generates one accessor for each key, a service class returns its accessor's result from
 * serviceKey(), and serviceKeyOf passes that on as the default key of the registry's fill and
 * lookup templates. A key does not name a service by itself: the registry keeps a separate map for
 * each domain, so the same key can be filled in several domains with different objects.
 */
#pragma once

#include <juce_core/juce_core.h>

// One function per service key. Each returns a pooled identifier built once,
// on first use, under thread-safe static initialisation, so lookups never
// build identifiers from text. A key's text is the class name of the interface
// the service is looked up by, except for the few keys that name a role.
namespace ServiceKeys
{
// The registry hashes the address of an identifier's text, not its characters. That works because
// JUCE pools identifier texts: two identifiers built from equal text point to the same characters,
// so they reach the same entry. The function is inline, so its static is one object across all
// source files that include this header, and the returned reference can be kept until static
// objects are destroyed at exit.
#define TIDEWELL_SERVICE_KEY(function, text)                 \
    inline const juce::Identifier& function()                \
    {                                                        \
        static const juce::Identifier key { text };          \
        return key;                                          \
    }

// Both columns must stay unique. A repeated function name fails to compile, but a repeated text
// compiles silently and makes two services share one entry in a domain, where the later fill
// replaces the earlier one.
TIDEWELL_SERVICE_KEY (productFactoryBase, "ProductFactoryBase")
TIDEWELL_SERVICE_KEY (preferences, "Preferences")
TIDEWELL_SERVICE_KEY (audioMath, "AudioMath")
TIDEWELL_SERVICE_KEY (hostInfo, "HostInfo")
TIDEWELL_SERVICE_KEY (filePathManager, "FilePathManager")
TIDEWELL_SERVICE_KEY (moduleStateModelEnvironmentFactory, "ModuleStateModelEnvironmentFactory")
TIDEWELL_SERVICE_KEY (abstractEventDispatcher, "AbstractEventDispatcher")
TIDEWELL_SERVICE_KEY (eventFactory, "EventFactory")
TIDEWELL_SERVICE_KEY (directEventFactory, "DirectEventFactory")
TIDEWELL_SERVICE_KEY (workerHandler, "WorkerHandler")
TIDEWELL_SERVICE_KEY (updateCheck, "UpdateCheck")
TIDEWELL_SERVICE_KEY (systemInformationService, "SystemInformationService")
TIDEWELL_SERVICE_KEY (sharedObjects, "SharedObjects")
TIDEWELL_SERVICE_KEY (waveClipboard, "WaveClipboard")
TIDEWELL_SERVICE_KEY (pluginStateTransmitter, "PluginStateTransmitter")
TIDEWELL_SERVICE_KEY (filterAudioMath, "FilterAudioMath")
TIDEWELL_SERVICE_KEY (waveAudioMath, "WaveAudioMath")
TIDEWELL_SERVICE_KEY (valueTreeTranscoderSettings, "ValueTreeTranscoderSettings")
TIDEWELL_SERVICE_KEY (userModificationDispatcherFactory, "UserModificationDispatcherFactory")
TIDEWELL_SERVICE_KEY (pluginStateConsistencyService, "PluginStateConsistencyService")
TIDEWELL_SERVICE_KEY (stateModelUpdateFactoryContext, "StateModelUpdateFactoryContext")
TIDEWELL_SERVICE_KEY (stateModelUpdateFactory, "StateModelUpdateFactory")
TIDEWELL_SERVICE_KEY (directStateModelUpdateFactory, "DirectStateModelUpdateFactory")
TIDEWELL_SERVICE_KEY (dawParameterUpdateFactory, "DawParameterUpdateFactory")
TIDEWELL_SERVICE_KEY (programNameUpdateFactory, "ProgramNameUpdateFactory")
TIDEWELL_SERVICE_KEY (audioModificationDispatcher, "AudioModificationDispatcher")
TIDEWELL_SERVICE_KEY (moduleStateModelEnvironment, "ModuleStateModelEnvironment")
TIDEWELL_SERVICE_KEY (taskQueue, "TaskQueue")
TIDEWELL_SERVICE_KEY (immediateTaskQueue, "ImmediateTaskQueue")
TIDEWELL_SERVICE_KEY (dawParameterHandler, "DawParameterHandler")
TIDEWELL_SERVICE_KEY (pluginStateBase, "PluginStateBase")
TIDEWELL_SERVICE_KEY (allPortsBase, "AllPortsBase")
TIDEWELL_SERVICE_KEY (abstractWaveProcessor, "AbstractWaveProcessor")
TIDEWELL_SERVICE_KEY (abstractMidiPortsProcessor, "AbstractMidiPortsProcessor")
TIDEWELL_SERVICE_KEY (abstractInputMonitoringProcessor, "AbstractInputMonitoringProcessor")
TIDEWELL_SERVICE_KEY (abstractValueSmootherProcessor, "AbstractValueSmootherProcessor")
TIDEWELL_SERVICE_KEY (bypassProcessor, "BypassProcessor")
TIDEWELL_SERVICE_KEY (abstractAudioTriggerProcessor, "AbstractAudioTriggerProcessor")
TIDEWELL_SERVICE_KEY (audioProcessorBase, "AudioProcessorBase")
TIDEWELL_SERVICE_KEY (audioProcessor, "AudioProcessor")
TIDEWELL_SERVICE_KEY (stateModelTreeTargetProvider, "StateModelTreeTargetProvider")
TIDEWELL_SERVICE_KEY (notifications, "Notifications")
TIDEWELL_SERVICE_KEY (transmitTarget, "TransmitTarget")
TIDEWELL_SERVICE_KEY (messageDomainDestructionService, "MessageDomainDestructionService")
TIDEWELL_SERVICE_KEY (bufferedImageHandler, "BufferedImageHandler")
TIDEWELL_SERVICE_KEY (openGlHandler, "OpenGlHandler")
TIDEWELL_SERVICE_KEY (uiModifierState, "UiModifierState")
TIDEWELL_SERVICE_KEY (stateControls, "StateControls")
TIDEWELL_SERVICE_KEY (dialogs, "Dialogs")
TIDEWELL_SERVICE_KEY (mainMenuBuilder, "MainMenuBuilder")
TIDEWELL_SERVICE_KEY (dmLookAndFeel, "DmLookAndFeel")
TIDEWELL_SERVICE_KEY (dmMouse, "DmMouse")
TIDEWELL_SERVICE_KEY (uiCache, "UiCache")
TIDEWELL_SERVICE_KEY (timerSlaves, "TimerSlaves")
TIDEWELL_SERVICE_KEY (stylesCache, "StylesCache")
TIDEWELL_SERVICE_KEY (stylesBase, "StylesBase")
TIDEWELL_SERVICE_KEY (uiFactory, "UiFactory")
TIDEWELL_SERVICE_KEY (mainScreenSetupProvider, "MainScreenSetupProvider")
TIDEWELL_SERVICE_KEY (audioEditorBase, "AudioEditorBase")
TIDEWELL_SERVICE_KEY (popupCloseClickAbsorber, "PopupCloseClickAbsorber")
TIDEWELL_SERVICE_KEY (mainScreen, "MainScreen")

#undef TIDEWELL_SERVICE_KEY
} // namespace ServiceKeys

// The key a service class is registered under by default: each registrable
// interface declares `static const juce::Identifier& serviceKey()`.
template <typename T>
const juce::Identifier& serviceKeyOf()
{
    // HostInfo::serviceKey() returns hostInfo(), so filling or getting a HostInfo without naming a
    // key uses "HostInfo". A subclass that declares no serviceKey() of its own inherits its base's
    // and is filed under that key. The registry casts a found service to the requested type
    // without a check, so the object under a key must really be of the type it is asked for as.
    return T::serviceKey();
}
