#include "editor/ProductNames.h"

juce::String nameWithMajorVersion (const juce::String& productName, const juce::String& version)
{
    auto base = productName;
    while (base.isNotEmpty() && (juce::CharacterFunctions::isDigit (base.getLastCharacter()) || base.getLastCharacter() == ' '))
        base = base.dropLastCharacters (1);

    const auto major = version.upToFirstOccurrenceOf (".", false, false);
    return base + " " + (major == "1" ? juce::String() : major);
}

juce::String productNameWithMajorVersion()
{
    return nameWithMajorVersion (JucePlugin_Name, JucePlugin_VersionString);
}

juce::String pluginDisplayName()
{
    return productNameWithMajorVersion();
}
