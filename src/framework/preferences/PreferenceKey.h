#pragma once

#include <juce_core/juce_core.h>

// The name of one preference, fixed at construction. Keys are process-wide
// constants (see PreferenceKeys.h).
class PreferenceKey
{
public:
    explicit PreferenceKey (const juce::String& name) : storedName (name) {}
    virtual ~PreferenceKey() = default;

    const juce::String& getStoredName() const { return storedName; }

protected:
    PreferenceKey (const juce::String& name, const juce::String& suffix) : storedName (name + suffix) {}

private:
    juce::String storedName;
};

// A key whose stored name carries the product version and the build's
// edition word ("MasterPolyphony2.0.10Demo"), so that each version and
// edition keeps its own value.
class PreferenceKeyWithVersionAndEdition : public PreferenceKey
{
public:
    static constexpr const char* editionWord = "Demo";

    explicit PreferenceKeyWithVersionAndEdition (const juce::String& name)
        : PreferenceKey (name, juce::String (JucePlugin_VersionString) + editionWord) {}
};
