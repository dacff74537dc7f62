#pragma once

#include <juce_core/juce_core.h>

// Checks bytes in JUCE's binary value-tree form before juce::ValueTree reads
// them: that reader trusts the counts it finds (it reserves room for any child
// count, loops over any property count and recurses without limit). Valid
// means every node, property and value is complete within the bytes, every
// count is one the remaining bytes can hold, and nodes and arrays nest at most
// maxDepth deep. Stateless; any thread.
class ValueTreeStreamValidator
{
public:
    static constexpr int maxDepth = 64;

    static bool isValid (const void* data, size_t size);
};
