#pragma once

#include <juce_core/juce_core.h>

// Refuses JSON text that JUCE's parser cannot be trusted with before it reads
// it: lists and objects nested deeper than maxDepth (the parser recurses once
// per level), a number whose whole part has more than 18 digits or whose
// exponent has more than 9 (the parser's integer accumulators would
// overflow), and a minus sign that no digit follows (the parser would
// accumulate whatever character comes next). Quoted text is skipped with its
// escapes, as the parser reads it. Stateless; any thread.
class JsonTextCheck
{
public:
    static constexpr int maxDepth = 64;

    static bool isSafeToParse (const juce::String& text, int maxDepth);
};
