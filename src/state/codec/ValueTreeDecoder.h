#pragma once

#include "state/codec/Codec.h"
#include "state/describe/TransientVersionedValueVisitor.h"

#include <juce_data_structures/juce_data_structures.h>

class StateModel;
class ValueTreeTranscoderSettings;

// Reads a described value from a value tree, upgrading an older version of a
// versioned type through its translators first. It never stops on bad
// input: every problem becomes a message in the settings, and what cannot be
// read keeps its value. A leaf value outside what its state can hold (an
// index beyond its steps, a float that is not finite or lies outside the
// normalised 0 to 1) is refused the same way, so that it never reaches a live
// document; so is a loaded var that cannot be read as its type (a text that
// is no number, a number beyond the type) and a value a member's setter
// refuses. One decoder per call (and a child decoder per complex value or
// enumeration); the thread of the load.
class ValueTreeDecoder : public Decoder<juce::ValueTree>, public TransientVersionedValueVisitor
{
public:
    // An invalid current node stands for the container itself.
    explicit ValueTreeDecoder (ValueTreeTranscoderSettings* settingsToUse, juce::ValueTree container = {},
                               juce::ValueTree current = {});

    ServiceProvider* getServiceProvider() override;
    bool readsAndWrites() const override { return false; }
    bool readsValues() const override { return false; }
    bool writesValues() const override { return true; }

    void visitPrimitive (const PrimitiveTypeDescriptor& descriptor, void* value) override;

    ValueVisitor* enterComplex (const ComplexTypeDescriptor& descriptor, void* value) override;
    void leaveComplex (const ComplexTypeDescriptor& descriptor, void* value, ValueVisitor* child) override;

    ValueVisitor* enterEnumeration (const EnumerationTypeDescriptor& descriptor, void* value, int& count) override;
    void visitElement (int index, const TypeDescriptor& elementType, void* element) override;
    void leaveEnumeration (const EnumerationTypeDescriptor& descriptor, void* value, ValueVisitor* child) override;

    ValueVisitor* enterPointer (const PointerTypeDescriptor& descriptor, void* slot) override;

    ValueVisitor* enterDiverse (const DiverseTypeDescriptor& descriptor, void* value) override;
    void visitDiverse (const TypeDescriptor& inner, void* innerValue) override;
    void leaveDiverse (const DiverseTypeDescriptor&, void*, ValueVisitor*) override;

    void setTrees (juce::ValueTree tree);
    void resetTrees();

    void decode (juce::ValueTree tree, void* value, const TypeDescriptor& descriptor) override;

    void refuseMember (const VariableDescriptor& member, const juce::String& reason) override;

protected:
    void visitMemberValue (const VariableDescriptor& member, void* memberValue) override;

private:
    bool checkType (const TypeDescriptor& descriptor);
    void addMessage (const juce::String& message);
    void decodeVersioned (juce::ValueTree tree, void* value, const class VersionedTypeDescriptor& descriptor);
    void keepValidLeafValue (const TypeDescriptor& inner, void* innerValue);
    void reportUnreadable (const PrimitiveTypeDescriptor& descriptor, const void* value);
    void deleteChild (ValueVisitor* child);
    ValueTreeDecoder* createChild();

    ValueTreeTranscoderSettings* settings;
    juce::ValueTree container;
    juce::ValueTree current;

    // The leaf whose projected value is being read, the name of the value
    // being read ("midi.inChannel", "phases[3]") and the name of the value
    // this decoder reads the parts of.
    StateModel* leaf = nullptr;
    juce::String pendingName;
    juce::String path;

    // The projection being read and its value, and while its inner value is
    // read, the primitive whose loaded var could not be read (its value is
    // then the projection's own again).
    const DiverseTypeDescriptor* diverse = nullptr;
    void* diverseValue = nullptr;
    bool readingInner = false;
    const PrimitiveTypeDescriptor* refusedInner = nullptr;
};
