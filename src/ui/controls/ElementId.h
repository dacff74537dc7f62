#pragma once

#include <juce_core/juce_core.h>

// Names a sub-element of a composite control: an index >= 0 selects a
// numbered position, a negative index selects by name (ElementNames).
struct ElementId
{
    ElementId (int indexToUse) : index (indexToUse) {}
    ElementId (const juce::Identifier& nameToUse) : index (-1), name (nameToUse) {}
    ElementId (int indexToUse, const juce::Identifier& nameToUse) : index (indexToUse), name (nameToUse) {}

    bool isIndexed() const { return index >= 0; }

    int index;
    juce::Identifier name;
};
