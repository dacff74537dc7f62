/*
 * Gives version translators their means to read, edit and build value tree nodes. Edits go to the
 * shared node without an undo manager, so they take effect at once and cannot be undone. The nodes
 * built here follow the layout ValueTreeDecoder reads: named members are found by "id",
 * enumeration elements by position.
 */
#include "state/codec/ValueTreeAccessor.h"

#include "state/codec/ValueTreeDecoder.h"
#include "state/codec/ValueTreeIds.h"
#include "state/text/LoadedVar.h"

namespace
{
juce::ValueTree createValueNode (const char* type, const juce::String& name, const juce::var& value)
{
    juce::ValueTree node { juce::Identifier (type) };

    if (name.isNotEmpty())
        node.setProperty (ValueTreeIds::id(), name, nullptr);

    node.setProperty (ValueTreeIds::value(), value, nullptr);
    return node;
}
} // namespace

ValueTreeAccessor::ValueTreeAccessor (juce::ValueTree treeToUse, ValueTreeTranscoderSettings* settingsToUse)
    : tree (std::move (treeToUse)), settings (settingsToUse)
{
}

void ValueTreeAccessor::decode (const TypeDescriptor& descriptor, void* value)
{
    ValueTreeDecoder decoder (settings);
    decoder.decode (tree, value, descriptor);
}

juce::String ValueTreeAccessor::getVersion (const juce::String& defaultVersion) const
{
    // The pointer tells a missing version from an unreadable one. Only a missing one may count as
    // the default; an empty text lets the decoder refuse the tree.
    if (const auto* version = tree.getPropertyPointer (ValueTreeIds::version()))
        return LoadedVar::toText (*version).value_or (juce::String());

    return defaultVersion;
}

void ValueTreeAccessor::setVersion (const juce::String& version)
{
    tree.setProperty (ValueTreeIds::version(), version, nullptr);
}

void ValueTreeAccessor::removeMember (const juce::String& name)
{
    auto member = tree.getChildWithProperty (ValueTreeIds::id(), name);

    if (member.isValid())
    {
        tree.removeChild (member, nullptr);
        // The local handle keeps the node alive after its removal, so the "id" can still be taken
        // off.
        member.removeProperty (ValueTreeIds::id(), nullptr);
    }
}

juce::ValueTree ValueTreeAccessor::createIntValue (const juce::String& name, int value)
{
    return createValueNode ("int", name, value);
}

juce::ValueTree ValueTreeAccessor::createFloatValue (const juce::String& name, float value)
{
    // A var holds no float, so the value is widened: 0.1f is stored as about 0.10000000149.
    return createValueNode ("float", name, (double) value);
}

juce::ValueTree ValueTreeAccessor::createBoolValue (const juce::String& name, bool value)
{
    return createValueNode ("bool", name, value);
}

juce::ValueTree ValueTreeAccessor::createNode (const juce::Identifier& type, const juce::String& name,
                                               const juce::Array<juce::ValueTree>& children)
{
    juce::ValueTree node (type);

    if (name.isNotEmpty())
        node.setProperty (ValueTreeIds::id(), name, nullptr);

    // Order counts when the node is an enumeration, since child 0 is read as element 0. A child
    // should have no parent yet; JUCE asserts on that.
    for (const auto& child : children)
        node.appendChild (child, nullptr);

    return node;
}

juce::ValueTree ValueTreeAccessor::createFloatArray (const juce::String& name, std::initializer_list<float> values)
{
    auto node = createNode ("enumeration", name, {});

    for (auto value : values)
        node.appendChild (createFloatValue ({}, value), nullptr);

    return node;
}
