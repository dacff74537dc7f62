#pragma once

#include "framework/factory/ProductFactoryBase.h"
#include "state/describe/TypeDescriptorHashCreator.h"
#include "state/describe/VersionedTypeDescriptor.h"

// Binds the product's document type and editor type to the factory; the
// product factory derives from it. (The legacy document converter joins with
// the document loaders.)
template <typename StateType, typename AudioEditorType>
class AbstractProductFactory : public ProductFactoryBase
{
public:
    std::unique_ptr<PluginStateBase> createState() override { return std::make_unique<StateType> (*this); }

    juce::String getStateVersion() const override { return StateType::currentVersion; }

    juce::String getTypeSignature() const override { return TypeDescriptorHashCreator::createHash (getStateDescriptor()); }

    // Newest first.
    juce::StringArray getVersionList() const override
    {
        juce::StringArray list;

        if (auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (&getStateDescriptor()))
            for (auto* version : versioned->getVersions())
                list.add (version->getVersion());

        return list;
    }

    const TypeDescriptor& getStateDescriptor() const override { return StateType::getClassTypeDescriptor(); }

    PluginStateBase* castState (PluginStateBase* state) const override { return state; }

    juce::AudioProcessorEditor* createEditor (juce::AudioProcessor& processor) override
    {
        return new AudioEditorType (processor, *this);
    }
};
