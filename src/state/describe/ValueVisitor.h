#pragma once

#include <juce_core/juce_core.h>

class ServiceProvider;
class TypeDescriptor;
class PrimitiveTypeDescriptor;
class ComplexTypeDescriptor;
class EnumerationTypeDescriptor;
class PointerTypeDescriptor;
class DiverseTypeDescriptor;
class VariableDescriptor;

// Walks a value with its type descriptor; the value-tree encoder and decoder
// are such visitors. Each enter returns the visitor for the value's parts
// (null skips them); the base implementation descends everywhere and reads or
// writes nothing. Used by one thread at a time.
class ValueVisitor
{
public:
    virtual ~ValueVisitor() = default;

    virtual ServiceProvider* getServiceProvider() { return nullptr; }
    virtual bool readsAndWrites() const { return true; }
    virtual bool readsValues() const { return false; }
    virtual bool writesValues() const { return false; }

    virtual void visitPrimitive (const PrimitiveTypeDescriptor&, void*) {}

    virtual ValueVisitor* enterComplex (const ComplexTypeDescriptor&, void*) { return this; }
    virtual void visitMember (const VariableDescriptor& member, void* memberValue);
    // A member's setter refused the value this visitor wrote; the member
    // kept what it had. Visitors that report problems record the reason.
    virtual void refuseMember (const VariableDescriptor& /*member*/, const juce::String& /*reason*/) {}
    virtual void leaveComplex (const ComplexTypeDescriptor&, void*, ValueVisitor*) {}

    virtual ValueVisitor* enterEnumeration (const EnumerationTypeDescriptor&, void*, int& /*count*/) { return this; }
    virtual void visitElement (int index, const TypeDescriptor& elementType, void* element);
    virtual void leaveEnumeration (const EnumerationTypeDescriptor&, void*, ValueVisitor*) {}

    virtual ValueVisitor* enterPointer (const PointerTypeDescriptor&, void*) { return this; }
    virtual void visitPointee (const TypeDescriptor& subtype, void* object);
    virtual void leavePointer (const PointerTypeDescriptor&, void*, ValueVisitor*) {}

    virtual ValueVisitor* enterDiverse (const DiverseTypeDescriptor&, void*) { return this; }
    virtual void visitDiverse (const TypeDescriptor& inner, void* innerValue);
    virtual void leaveDiverse (const DiverseTypeDescriptor&, void*, ValueVisitor*) {}
};
