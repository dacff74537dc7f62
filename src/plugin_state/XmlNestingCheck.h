#pragma once

#include <juce_core/juce_core.h>

// Bounds how deeply the elements of an XML text nest before JUCE's parser,
// which recurses once per level, reads it. Counts element tags, skipping
// the declaration, comments, CDATA, processing instructions and quoted
// attribute values; an unclosed construct counts as too deep. Stateless;
// any thread.
class XmlNestingCheck
{
public:
    static constexpr int maxDepth = 64;

    static bool isWithin (const juce::String& text, int maxDepth);
};
