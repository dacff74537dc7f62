/*
 * Writes a described value as a value tree, one node for each value it visits. A complex value or
 * enumeration gets its own child encoder, whose nodes are appended below the new node. Names and
 * versions do not travel as arguments: they wait in pendingId and pendingVersion until createNode
 * reads them.
 */
#include "state/codec/ValueTreeEncoder.h"

#include "state/describe/ComplexTypeDescriptor.h"
#include "state/describe/EnumerationTypeDescriptor.h"
#include "state/describe/PointerTypeDescriptor.h"
#include "state/describe/PrimitiveTypeDescriptor.h"
#include "state/codec/ValueTreeIds.h"
#include "state/codec/ValueTreeTranscoderSettings.h"
#include "state/describe/VersionedTypeDescriptor.h"

ValueTreeEncoder::ValueTreeEncoder (ValueTreeTranscoderSettings* settingsToUse, juce::ValueTree treeToFill)
    : settings (settingsToUse), tree (std::move (treeToFill))
{
}

ServiceProvider* ValueTreeEncoder::getServiceProvider()
{
    return settings != nullptr ? settings->getServiceProvider() : nullptr;
}

juce::ValueTree ValueTreeEncoder::createNode (const TypeDescriptor& descriptor)
{
    juce::ValueTree node (juce::Identifier (descriptor.getName()));

    if (pendingId.isNotEmpty())
        node.setProperty (ValueTreeIds::id(), pendingId, nullptr);

    if (pendingVersion.isNotEmpty())
        node.setProperty (ValueTreeIds::version(), pendingVersion, nullptr);

    // The first node becomes the result if the encoder began without a tree; otherwise nodes are
    // appended. The returned handle shares the node, so properties set on it afterwards still
    // reach the tree.
    if (tree.isValid())
        tree.appendChild (node, nullptr);
    else
        tree = node;

    return node;
}

void ValueTreeEncoder::deleteChild (ValueVisitor* child)
{
    if (child != this)
        delete child;
}

void ValueTreeEncoder::visitPrimitive (const PrimitiveTypeDescriptor& descriptor, void* value)
{
    createNode (descriptor).setProperty (ValueTreeIds::value(), descriptor.toVar (value), nullptr);
}

ValueVisitor* ValueTreeEncoder::enterComplex (const ComplexTypeDescriptor& descriptor, void* value)
{
    auto node = createNode (descriptor);

    // An empty value leaves its node without children and is not walked further.
    if (descriptor.isEmpty (value))
        return nullptr;

    return new ValueTreeEncoder (settings, node);
}

void ValueTreeEncoder::leaveComplex (const ComplexTypeDescriptor&, void*, ValueVisitor* child)
{
    deleteChild (child);
}

void ValueTreeEncoder::visitMemberValue (const VariableDescriptor& member, void* memberValue)
{
    pendingId = member.getName();
    member.getType().visit (*this, memberValue);
}

ValueVisitor* ValueTreeEncoder::enterEnumeration (const EnumerationTypeDescriptor& descriptor, void*, int&)
{
    return new ValueTreeEncoder (settings, createNode (descriptor));
}

void ValueTreeEncoder::visitElement (int, const TypeDescriptor& elementType, void* element)
{
    // Elements are read back by position, so they must not carry an "id".
    pendingId.clear();
    elementType.visit (*this, element);
}

void ValueTreeEncoder::leaveEnumeration (const EnumerationTypeDescriptor&, void*, ValueVisitor* child)
{
    deleteChild (child);
}

ValueVisitor* ValueTreeEncoder::enterPointer (const PointerTypeDescriptor& descriptor, void* slot)
{
    // The pointee writes its own node, which also takes the pending "id".
    if (descriptor.getPointee (slot) != nullptr)
        return this;

    // A null pointer still needs a node, or the decoder would report it missing. The "empty" mark
    // makes it read back as null.
    createNode (descriptor.getSubtypes().getDefault().getType()).setProperty (ValueTreeIds::empty(), true, nullptr);
    return nullptr;
}

juce::ValueTree ValueTreeEncoder::getResult()
{
    auto result = tree;
    // Without this, the next encode would append to the finished tree instead of starting a new
    // one.
    tree = {};
    return result;
}

void ValueTreeEncoder::encode (juce::ValueTree& out, void* value, const TypeDescriptor& descriptor)
{
    // Must be set before the visit creates the node. Child encoders start without a version, so
    // nested nodes do not receive this one.
    if (auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (&descriptor))
        pendingVersion = versioned->getCurrentVersion();

    descriptor.visit (*this, value);
    out = getResult();
    // Keeps the version off a later value of an unversioned type.
    pendingVersion.clear();
}
