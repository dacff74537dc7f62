#pragma once

class TypeDescriptor;
class PrimitiveTypeDescriptor;
class ComplexTypeDescriptor;
class EnumerationTypeDescriptor;
class PointerTypeDescriptor;
class DiverseTypeDescriptor;
class VariableDescriptor;

// Walks a type (not a value). Each enter returns the visitor for the parts
// (null skips them); the base implementation descends everywhere and records
// nothing. Used by one thread at a time.
class TypeDescriptorVisitor
{
public:
    virtual ~TypeDescriptorVisitor() = default;

    virtual void visitPrimitive (const PrimitiveTypeDescriptor&) {}

    virtual TypeDescriptorVisitor* enterComplex (const ComplexTypeDescriptor&) { return this; }
    virtual void visitMember (const VariableDescriptor& member);
    virtual void leaveComplex (const ComplexTypeDescriptor&, TypeDescriptorVisitor*) {}

    virtual TypeDescriptorVisitor* enterEnumeration (const EnumerationTypeDescriptor&) { return this; }
    virtual void visitElementType (const TypeDescriptor& elementType);
    virtual void leaveEnumeration (const EnumerationTypeDescriptor&, TypeDescriptorVisitor*) {}

    virtual TypeDescriptorVisitor* enterPointer (const PointerTypeDescriptor&) { return this; }
    virtual void visitSubtype (const TypeDescriptor& subtype);
    virtual void leavePointer (const PointerTypeDescriptor&, TypeDescriptorVisitor*) {}

    virtual TypeDescriptorVisitor* enterDiverse (const DiverseTypeDescriptor&) { return this; }
    virtual void visitProjected (const TypeDescriptor& primitive);
    virtual void leaveDiverse (const DiverseTypeDescriptor&, TypeDescriptorVisitor*) {}
};
