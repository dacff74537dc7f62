#pragma once

#include "framework/factory/ProductLinks.h"

#include <juce_core/juce_core.h>

// The product record: fixed facts about this product that the set-up and the
// editor read. Owned by value by the product factory. Its web addresses come
// from the build settings and are empty by default (see ProductLinks).
struct ProductInfo
{
    int parameterCount = 12;
    juce::String name { "Tidewell2" };   // product key of the preference store
    juce::String bundleIdentifier { "com.velloran.tidewell2" };
    juce::String versionSuffix;
    ProductLinks links { ProductLinks::fromBuild() };
    juce::String updateQueryLink { links.updateQueryLink (JucePlugin_VersionString) };
    juce::String tutorialsLink { links.tutorials };
};
