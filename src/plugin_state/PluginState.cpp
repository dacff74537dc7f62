/*
 * Sets up the plug-in's document model and describes its members to the state framework. The
 * constructor gives two float members their values and text converters, while the class
 * descriptor, shared by all instances, pairs registered names with member pointers on top of those
 * of the base class.
 */
#include "plugin_state/PluginState.h"

#include "state/ClassDescriptorBuilder.h"
#include "state/FloatDisplays.h"
#include "state/StringConverterFactory.h"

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

    // Built by the first call and kept for the life of the program; C++ runs this initialisation
    // once even when threads race for it.
    static const std::unique_ptr<TypeDescriptor> descriptor = []
    {
        // The base members are taken over first and this class's are added to them. Names are
        // paired with pointers by hand, so renaming a field leaves its registered name as it was.
        // The translator entries form a chain, "1" to "2" to "3" to `currentVersion`.
        auto start = PluginStateBase::buildMembers()->consumeToSubclassDescriptor<Sub, PluginState>();

        // The translators of the older versions come with the document
        // loaders; until then older documents are taken as they are.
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
            .translatorVt ("3", nullptr, currentVersion)
            .translatorVt ("2", nullptr, "3")
            .translatorVt ("1", nullptr, "2")
            .build();

        // The builder names the class descriptor inside; the versioned one
        // carries the type name as well.
        built->setName ("PluginState");
        return built;
    }();

    return *descriptor;
}
