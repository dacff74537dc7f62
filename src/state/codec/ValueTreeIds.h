#pragma once

#include <juce_core/juce_core.h>

// The property names of the value-tree form of described values, pooled once.
namespace ValueTreeIds
{
inline const juce::Identifier& id()
{
    static const juce::Identifier name { "id" };
    return name;
}

inline const juce::Identifier& value()
{
    static const juce::Identifier name { "value" };
    return name;
}

inline const juce::Identifier& empty()
{
    static const juce::Identifier name { "empty" };
    return name;
}

inline const juce::Identifier& version()
{
    static const juce::Identifier name { "version" };
    return name;
}
} // namespace ValueTreeIds
