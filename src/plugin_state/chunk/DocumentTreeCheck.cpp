#include "plugin_state/chunk/DocumentTreeCheck.h"

#include "state/codec/ValueTreeIds.h"

namespace
{
juce::String memberValue (const juce::ValueTree& node, const char* name)
{
    return node.getChildWithProperty (ValueTreeIds::id(), name).getProperty (ValueTreeIds::value()).toString();
}

juce::ValueTree metaDataOf (const juce::ValueTree& tree)
{
    return tree.getChildWithProperty (ValueTreeIds::id(), "metaData");
}
} // namespace

juce::String DocumentTreeCheck::takeRootText (juce::ValueTree& tree, const juce::Identifier& name)
{
    const auto text = tree.getProperty (name).toString();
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
    const auto* rootVersion = tree.getPropertyPointer (ValueTreeIds::version());
    if (rootVersion != nullptr && rootVersion->toString() != version)
        return "Document version " + version + " does not match its tree version " + rootVersion->toString() + ".";

    return {};
}
