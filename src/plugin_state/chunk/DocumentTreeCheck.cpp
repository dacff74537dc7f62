#include "plugin_state/chunk/DocumentTreeCheck.h"

#include "state/codec/ValueTreeIds.h"
#include "state/text/LoadedVar.h"

namespace
{
// Loaded properties are shown only as far as they are text or finite
// numbers; anything else reads as absent.
juce::String textOf (const juce::var& value)
{
    return LoadedVar::toText (value).value_or (juce::String());
}

juce::String memberValue (const juce::ValueTree& node, const char* name)
{
    return textOf (node.getChildWithProperty (ValueTreeIds::id(), name).getProperty (ValueTreeIds::value()));
}

juce::ValueTree metaDataOf (const juce::ValueTree& tree)
{
    return tree.getChildWithProperty (ValueTreeIds::id(), "metaData");
}
} // namespace

juce::String DocumentTreeCheck::takeRootText (juce::ValueTree& tree, const juce::Identifier& name)
{
    const auto text = textOf (tree.getProperty (name));
    tree.removeProperty (name, nullptr);
    return text;
}

juce::String DocumentTreeCheck::metaDataVersion (const juce::ValueTree& tree)
{
    return memberValue (metaDataOf (tree), "version");
}

juce::String DocumentTreeCheck::versionError (const juce::ValueTree& tree, const juce::StringArray& loadableVersions)
{
    const auto version = metaDataVersion (tree);

    if (version.isEmpty())
        return versionNotFoundText();

    if (! loadableVersions.contains (version))
    {
        const auto metaData = metaDataOf (tree);
        return "Document was created with " + memberValue (metaData, "productName") + " "
               + memberValue (metaData, "productVersion") + ".";
    }

    // The root's "version" picks the translators (without one the tree
    // counts as the oldest version, whose translators only add what is
    // missing). A root version that names another version, or none the
    // type knows, would have the tree read as something it is not.
    if (const auto* rootVersion = tree.getPropertyPointer (ValueTreeIds::version()))
    {
        const auto rootText = LoadedVar::toText (*rootVersion);
        if (! rootText)
            return "Document version " + version + " does not match its tree version, which cannot be read.";
        if (*rootText != version)
            return "Document version " + version + " does not match its tree version " + *rootText + ".";
    }

    return {};
}
