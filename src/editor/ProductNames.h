#pragma once

#include <juce_core/juce_core.h>

// The product name without its trailing digits and blanks ("Tidewell").
juce::String productBaseName();

// Names formed from the product name and version: the product name without
// trailing digits and blanks, a blank, then the major version unless it is "1".
juce::String productNameWithMajorVersion();

// The plug-in name reported to the host (and used for the delay-compensation
// slot): the base name, then a blank and the major version unless it is "1"
// (then the base name alone).
juce::String pluginDisplayName();

// The rules themselves, for any name and version.
juce::String baseName (const juce::String& productName);
juce::String nameWithMajorVersion (const juce::String& productName, const juce::String& version);
juce::String displayName (const juce::String& productName, const juce::String& version);
