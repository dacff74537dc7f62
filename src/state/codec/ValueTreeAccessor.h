#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <initializer_list>

class TypeDescriptor;
class ValueTreeTranscoderSettings;

// What a version translator works on: the node of the tree being decoded
// (shared, so edits change that tree in place) and the settings of the load.
// Also builds the small value nodes translators append. The thread of the
// load.
class ValueTreeAccessor
{
public:
    ValueTreeAccessor (juce::ValueTree treeToUse, ValueTreeTranscoderSettings* settingsToUse);

    // Reads the tree into a value with a new decoder over the same settings.
    void decode (const TypeDescriptor& descriptor, void* value);

    // The tree's "version" as text, defaultVersion when it has none, and an
    // empty text when it holds something that is no version (a NaN).
    juce::String getVersion (const juce::String& defaultVersion) const;
    void setVersion (const juce::String& version);

    // Removes the first child whose "id" is name, if any; the removed child
    // loses its "id".
    void removeMember (const juce::String& name);

    // Unattached nodes; "id" only when name is not empty.
    static juce::ValueTree createIntValue (const juce::String& name, int value);
    static juce::ValueTree createFloatValue (const juce::String& name, float value);
    static juce::ValueTree createBoolValue (const juce::String& name, bool value);
    static juce::ValueTree createNode (const juce::Identifier& type, const juce::String& name,
                                       const juce::Array<juce::ValueTree>& children);

    // An "enumeration" node with one unnamed "float" node per value.
    static juce::ValueTree createFloatArray (const juce::String& name, std::initializer_list<float> values);

    juce::ValueTree& getTree() { return tree; }
    ValueTreeTranscoderSettings* getSettings() const { return settings; }

private:
    juce::ValueTree tree;
    ValueTreeTranscoderSettings* settings;
};
