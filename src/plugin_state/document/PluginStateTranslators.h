#pragma once

#include <juce_core/juce_core.h>

class ValueTreeAccessor;

// The upgrades of saved plug-in documents, each rewriting the root node of a
// document tree of one version into the next version's form before any state
// object reads it. "1" gains the one-shot end phases and the band settings,
// "2" the audio-trigger settings, which "3" to "4" drops again (they live
// outside the document from "4" on). The document type's descriptor lists
// them; the thread of the load.
class PluginStateTranslators
{
public:
    // The document versions, oldest first; the last is current.
    static const juce::StringArray& getVersions();

    static void translate1to2 (ValueTreeAccessor& accessor);
    static void translate2to3 (ValueTreeAccessor& accessor);
    static void translate3to4 (ValueTreeAccessor& accessor);
};
