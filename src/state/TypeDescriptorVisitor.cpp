/*
 * Walks a type description without any value: each hook sends this same visitor on into the nested
 * type through accept, so an override that leaves out the call ends the descent there.
 */
#include "state/TypeDescriptorVisitor.h"

#include "state/TypeDescriptor.h"
#include "state/VariableDescriptor.h"

void TypeDescriptorVisitor::visitMember (const VariableDescriptor& member)
{
    member.getType().accept (*this);
}

void TypeDescriptorVisitor::visitElementType (const TypeDescriptor& elementType)
{
    elementType.accept (*this);
}

void TypeDescriptorVisitor::visitSubtype (const TypeDescriptor& subtype)
{
    subtype.accept (*this);
}

void TypeDescriptorVisitor::visitProjected (const TypeDescriptor& primitive)
{
    primitive.accept (*this);
}
