#pragma once

#include <juce_core/juce_core.h>

// Names formed from the product name and version: the product name without
// trailing digits and blanks, a blank, then the major version unless it is "1".
juce::String productNameWithMajorVersion();

// The plug-in name reported to the host (and used for the delay-compensation
// slot); formed the same way.
juce::String pluginDisplayName();

// The rule itself, for any name and version.
juce::String nameWithMajorVersion (const juce::String& productName, const juce::String& version);
