/*
 * Describes the wave editor's view settings and takes the first snap state from the preferences.
 * That happens once, in the constructor, so a later change of the preference does not reach an
 * existing object through this code.
 */
#include "plugin_state/document/WaveSettingsState.h"

#include "framework/preferences/PreferenceKeys.h"
#include "framework/preferences/Preferences.h"
#include "state/describe/ClassDescriptorBuilder.h"

WaveSettingsState::WaveSettingsState (const ServiceProvider& provider)
{
    // Without a preferences service the test below stops at the null check and snapping starts
    // off.
    const auto* preferences = provider.getService<Preferences> (ServiceDomain::instance);
    const bool snapped = preferences != nullptr && preferences->get (PreferenceKeys::snapToGridByDefault()) == "Yes";
    // The value goes in through the leaf's modifier with the leaf's own default change kind, even
    // when it is false.
    isSnapped.getSimpleModifier().set (snapped, StateUpdateContext::ofKind (isSnapped.getDefaultChangeKind()));
}

const TypeDescriptor& WaveSettingsState::getClassTypeDescriptor()
{
    static const std::unique_ptr<TypeDescriptor> descriptor
        = ClassDescriptorBuilder<WaveSettingsState, ComplexStateModelDescriptor<WaveSettingsState>> ("WaveSettingsState")
              .add ("editMode", &WaveSettingsState::editMode)
              .add ("isSnapped", &WaveSettingsState::isSnapped)
              .add ("showTripletGrid", &WaveSettingsState::showTripletGrid)
              .add ("showNoteGrid", &WaveSettingsState::showNoteGrid)
              .add ("oscilloscopeViewMode", &WaveSettingsState::oscilloscopeViewMode)
              .build();
    return *descriptor;
}
