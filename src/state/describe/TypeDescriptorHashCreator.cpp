/*
 * Builds the text of a type tree bottom-up and hashes its UTF-8 form with MD5. A name and version
 * are left pending before each descent; enterLevel saves both and opens a list for child texts,
 * then leaveLevel restores them, composes the type's text and adds it to the parent's list. Each
 * enterLevel therefore needs its matching leaveLevel.
 */
#include "state/describe/TypeDescriptorHashCreator.h"

#include "state/describe/ComplexTypeDescriptor.h"
#include "state/describe/EnumerationTypeDescriptor.h"
#include "state/describe/PrimitiveTypeDescriptor.h"
#include "state/describe/VersionedTypeDescriptor.h"

#include <juce_cryptography/juce_cryptography.h>

#include <algorithm>

TypeDescriptorHashCreator::TypeDescriptorHashCreator()
{
    // Base list that receives the root's text; without it leaveLevel would call back() on an empty
    // vector.
    levels.emplace_back();
}

juce::String TypeDescriptorHashCreator::createSignatureText (const TypeDescriptor& descriptor)
{
    TypeDescriptorHashCreator creator;

    // Set before accept, because a versioned type forwards to its current descriptor and the
    // visitor never sees the version.
    if (auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (&descriptor))
        creator.pendingVersion = versioned->getCurrentVersion();

    descriptor.accept (creator);
    return creator.lastComposed;
}

juce::String TypeDescriptorHashCreator::createHash (const TypeDescriptor& descriptor)
{
    return juce::MD5 (createSignatureText (descriptor).toUTF8()).toHexString();
}

void TypeDescriptorHashCreator::enterLevel()
{
    levels.emplace_back();
    savedVersions.push_back (pendingVersion);
    savedNames.push_back (pendingName);
    pendingVersion = "-";
    pendingName = {};
}

void TypeDescriptorHashCreator::leaveLevel (const TypeDescriptor& descriptor)
{
    pendingVersion = savedVersions.back();
    savedVersions.pop_back();
    pendingName = savedNames.back();
    savedNames.pop_back();

    auto text = (pendingName.isNotEmpty() ? pendingName + ":" : juce::String())
                + descriptor.getName() + "/" + pendingVersion;

    // The finished list is popped first, so that levels.back() below is the parent's.
    auto parts = std::move (levels.back());
    levels.pop_back();

    // A type without parts gets no parentheses: an int member x gives "x:int/-".
    if (! parts.isEmpty())
    {
        // By character codes: upper case before lower case.
        std::sort (parts.begin(), parts.end(), [] (const juce::String& a, const juce::String& b)
        {
            return a.compare (b) < 0;
        });
        text << "(" << parts.joinIntoString (",") << ")";
    }

    levels.back().add (text);
    lastComposed = text;
}

void TypeDescriptorHashCreator::visitPrimitive (const PrimitiveTypeDescriptor& descriptor)
{
    enterLevel();
    leaveLevel (descriptor);
}

TypeDescriptorVisitor* TypeDescriptorHashCreator::enterComplex (const ComplexTypeDescriptor&)
{
    enterLevel();
    return this;
}

void TypeDescriptorHashCreator::visitMember (const VariableDescriptor& member)
{
    if (member.hasFlag (TransientFlag::getInstance()))
        return;

    pendingName = member.getName();
    // Nested types sign with "-", even versioned ones, so only the root's version affects the
    // hash.
    pendingVersion = "-";
    member.getType().accept (*this);
}

void TypeDescriptorHashCreator::leaveComplex (const ComplexTypeDescriptor& descriptor, TypeDescriptorVisitor*)
{
    leaveLevel (descriptor);
}

TypeDescriptorVisitor* TypeDescriptorHashCreator::enterEnumeration (const EnumerationTypeDescriptor&)
{
    enterLevel();
    return this;
}

void TypeDescriptorHashCreator::visitElementType (const TypeDescriptor& elementType)
{
    // An element has no name, so its text starts with the type name, as in "int/-".
    pendingVersion = "-";
    pendingName = {};
    elementType.accept (*this);
}

void TypeDescriptorHashCreator::leaveEnumeration (const EnumerationTypeDescriptor& descriptor, TypeDescriptorVisitor*)
{
    leaveLevel (descriptor);
}
