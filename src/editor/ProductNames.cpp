/*
 * Cuts a product name and a version string down to their stable parts and joins them again, with
 * the build's own name and version fed through the same rules.
 */
#include "editor/ProductNames.h"

namespace
{
juce::String majorVersion (const juce::String& version)
{
    // A version without a dot comes back whole: "2.1.3" gives "2", "12" gives "12".
    return version.upToFirstOccurrenceOf (".", false, false);
}
} // namespace

juce::String baseName (const juce::String& productName)
{
    auto base = productName;
    // Works from the end, so "Tidewell 2" loses "2", then the blank, while inner digits stay; the
    // empty test ends the loop for an all-digit name.
    while (base.isNotEmpty() && (juce::CharacterFunctions::isDigit (base.getLastCharacter()) || base.getLastCharacter() == ' '))
        base = base.dropLastCharacters (1);
    return base;
}

juce::String nameWithMajorVersion (const juce::String& productName, const juce::String& version)
{
    const auto major = majorVersion (version);
    return baseName (productName) + " " + (major == "1" ? juce::String() : major);
}

juce::String displayName (const juce::String& productName, const juce::String& version)
{
    const auto major = majorVersion (version);
    return major == "1" ? baseName (productName) : baseName (productName) + " " + major;
}

juce::String productBaseName()
{
    return baseName (JucePlugin_Name);
}

juce::String productNameWithMajorVersion()
{
    return nameWithMajorVersion (JucePlugin_Name, JucePlugin_VersionString);
}

juce::String pluginDisplayName()
{
    return displayName (JucePlugin_Name, JucePlugin_VersionString);
}
