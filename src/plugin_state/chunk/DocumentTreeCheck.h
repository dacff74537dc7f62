#pragma once

#include <juce_data_structures/juce_data_structures.h>

// What the transmitter checks on a loaded document tree before it decodes
// it: the program name and tag the root carries (taken out of the tree, as
// they are not members), and the version held in the meta data, which must
// be one of the loadable versions and agree with the root's own "version"
// (the one that chooses the translators). The thread of the load.
class DocumentTreeCheck
{
public:
    // Reads the root property and removes it; empty when absent.
    static juce::String takeRootText (juce::ValueTree& tree, const juce::Identifier& name);

    // The "value" of the member "version" of the root's child "metaData";
    // empty when either is missing.
    static juce::String metaDataVersion (const juce::ValueTree& tree);

    // Empty when the tree may be decoded; otherwise the error of the load:
    // "Document version not found.", "Document was created with <product
    // name> <product version>." for a version that is not loadable, or a
    // text naming the two versions when the root carries a "version" other
    // than the meta data's.
    static juce::String versionError (const juce::ValueTree& tree, const juce::StringArray& loadableVersions);

    static const char* versionNotFoundText() { return "Document version not found."; }
};
