#pragma once

#include <juce_core/juce_core.h>

// The product record: fixed facts about this product that the set-up and the
// editor read. Owned by value by the product factory.
struct ProductInfo
{
    int parameterCount = 12;
    juce::String name { "Tidewell2" };   // product key of the preference store
    juce::String bundleIdentifier { "com.velloran.tidewell2" };
    juce::String versionSuffix;
    juce::String updateQueryLink { "https://velloran.example/update?product=tw&version=2.0.10" };
    juce::String tutorialsLink { "https://velloran.example/tidewell/tutorials" };
};
