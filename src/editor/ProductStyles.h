#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

#include <juce_graphics/juce_graphics.h>

// The product's style sheet: its two brand colours. Editor domain.
class ProductStyles : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::stylesBase(); }

    ProductStyles (juce::Colour first, juce::Colour second) : primary (first), secondary (second) {}

    juce::Colour primary;
    juce::Colour secondary;
};
