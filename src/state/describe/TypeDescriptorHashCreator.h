#pragma once

#include "state/describe/TypeDescriptorVisitor.h"

#include <juce_core/juce_core.h>

#include <vector>

// The type signature of a descriptor: a canonical text of the type tree
// (member names, type names, the root's version, children sorted) and its MD5
// as 32 lowercase hex characters. Transient members are left out; member
// order does not matter. One creator per signature, on one thread.
class TypeDescriptorHashCreator : public TypeDescriptorVisitor
{
public:
    static juce::String createHash (const TypeDescriptor& descriptor);
    // The canonical text the hash is made of, e.g.
    // "Point/-(factor:int/-,x:int/-,y:float/-)".
    static juce::String createSignatureText (const TypeDescriptor& descriptor);

    void visitPrimitive (const PrimitiveTypeDescriptor& descriptor) override;
    TypeDescriptorVisitor* enterComplex (const ComplexTypeDescriptor& descriptor) override;
    void visitMember (const VariableDescriptor& member) override;
    void leaveComplex (const ComplexTypeDescriptor& descriptor, TypeDescriptorVisitor*) override;
    TypeDescriptorVisitor* enterEnumeration (const EnumerationTypeDescriptor& descriptor) override;
    void visitElementType (const TypeDescriptor& elementType) override;
    void leaveEnumeration (const EnumerationTypeDescriptor& descriptor, TypeDescriptorVisitor*) override;

private:
    TypeDescriptorHashCreator();

    void enterLevel();
    void leaveLevel (const TypeDescriptor& descriptor);

    juce::String pendingName;
    juce::String pendingVersion { "-" };
    std::vector<juce::StringArray> levels;
    std::vector<juce::String> savedNames;
    std::vector<juce::String> savedVersions;
    juce::String lastComposed;
};
