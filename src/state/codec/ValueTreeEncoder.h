#pragma once

#include "state/codec/Codec.h"
#include "state/describe/TransientVersionedValueVisitor.h"

#include <juce_data_structures/juce_data_structures.h>

class ValueTreeTranscoderSettings;

// Writes a described value as a value tree: one node per written value, typed
// by its descriptor's name, members under their "id", the current version on
// the root of a versioned type. One encoder per call (and a child encoder per
// complex value or enumeration); the thread of the save.
class ValueTreeEncoder : public Encoder<juce::ValueTree>, public TransientVersionedValueVisitor
{
public:
    explicit ValueTreeEncoder (ValueTreeTranscoderSettings* settingsToUse, juce::ValueTree treeToFill = {});

    ServiceProvider* getServiceProvider() override;
    bool readsAndWrites() const override { return false; }
    bool readsValues() const override { return true; }
    bool writesValues() const override { return false; }

    void visitPrimitive (const PrimitiveTypeDescriptor& descriptor, void* value) override;

    ValueVisitor* enterComplex (const ComplexTypeDescriptor& descriptor, void* value) override;
    void leaveComplex (const ComplexTypeDescriptor&, void*, ValueVisitor* child) override;

    ValueVisitor* enterEnumeration (const EnumerationTypeDescriptor& descriptor, void* value, int& count) override;
    void visitElement (int index, const TypeDescriptor& elementType, void* element) override;
    void leaveEnumeration (const EnumerationTypeDescriptor&, void*, ValueVisitor* child) override;

    ValueVisitor* enterPointer (const PointerTypeDescriptor& descriptor, void* slot) override;

    // Hands the written tree out; the encoder's tree becomes invalid.
    juce::ValueTree getResult();

    void encode (juce::ValueTree& out, void* value, const TypeDescriptor& descriptor) override;

protected:
    void visitMemberValue (const VariableDescriptor& member, void* memberValue) override;

private:
    juce::ValueTree createNode (const TypeDescriptor& descriptor);
    void deleteChild (ValueVisitor* child);

    ValueTreeTranscoderSettings* settings;
    juce::ValueTree tree;
    juce::String pendingId;
    juce::String pendingVersion;
};
