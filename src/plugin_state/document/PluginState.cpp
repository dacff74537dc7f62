/*
 * Constructs the document and describes its saved and transient members together with the upgrades
 * from older versions. The descriptor starts from the base class's metaData, then this class's own
 * members are added. A saved document of version "1" needs the three translators in turn: "1" to
 * "2", "2" to "3", "3" to "4".
 */
#include "plugin_state/document/PluginState.h"

#include "plugin_state/document/PluginStateTranslators.h"
#include "state/describe/ClassDescriptorBuilder.h"
#include "state/text/FloatDisplays.h"
#include "state/text/StringConverterFactory.h"

// The band frequency starts at 0.5, the same value translate1to2 gives to documents that lack it.
// waveSettings needs the registry for its snap preference.
PluginState::PluginState (const ServiceProvider& provider)
    : PluginStateBase (provider),
      mix (1.0f, 1.0f, StringConverterFactory::createForFloat (&FloatDisplays::percentDisplay)),
      bandFrequency (0.5f, 0.5f, StringConverterFactory::createForFloat (&FloatDisplays::bandFrequencyDisplay)),
      waveSettings (provider)
{
}

const TypeDescriptor& PluginState::getClassTypeDescriptor()
{
    using Sub = ComplexStateModelDescriptor<PluginState>;

    static const std::unique_ptr<TypeDescriptor> descriptor = []
    {
        auto start = PluginStateBase::buildMembers()->consumeToSubclassDescriptor<Sub, PluginState>();

        // The entry for "3" targets currentVersion. When that constant moves on, this entry must
        // name "4" itself and a new one must lead on from "4", or the step between them would be
        // skipped.
        auto built = ClassDescriptorBuilder<PluginState, Sub> ("PluginState", std::move (start))
            .add ("loopLength", &PluginState::loopLength)
            .add ("usedWave", &PluginState::usedWave)
            .add ("speedType", &PluginState::speedType)
            .add ("oneShotEndPhase", &PluginState::oneShotEndPhase)
            .add ("midi", &PluginState::midi)
            .add ("triggerSmoothing", &PluginState::triggerSmoothing)
            .add ("triggerIndicator", &PluginState::triggerIndicator).transient()
            .add ("mix", &PluginState::mix)
            .add ("bandOn", &PluginState::bandOn)
            .add ("bandFrequency", &PluginState::bandFrequency)
            .add ("bandSolo", &PluginState::bandSolo)
            .add ("waves", &PluginState::waves)
            .add ("waveDatas", &PluginState::waveDatas).transient()
            .add ("waveSettings", &PluginState::waveSettings).transient()
            .add ("mainVolume", &PluginState::mainVolume).transient()
            .translatorVt ("3", &PluginStateTranslators::translate3to4, currentVersion)
            .translatorVt ("2", &PluginStateTranslators::translate2to3, "3")
            .translatorVt ("1", &PluginStateTranslators::translate1to2, "2")
            .build();

        // The builder names the class descriptor inside; the versioned one
        // carries the type name as well.
        built->setName ("PluginState");
        return built;
    }();

    return *descriptor;
}
