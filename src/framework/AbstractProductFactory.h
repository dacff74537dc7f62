#pragma once

#include "framework/ProductFactoryBase.h"

// Binds the product's editor type to the factory; the product factory derives
// from it.
template <typename AudioEditorType>
class AbstractProductFactory : public ProductFactoryBase
{
public:
    juce::AudioProcessorEditor* createEditor (juce::AudioProcessor& processor) override
    {
        return new AudioEditorType (processor, *this);
    }
};
