/*
 * Default walk over a type: each part's own descriptor accepts the same visitor again, so nested
 * types are reached recursively. An override that skips this accept prunes the branch below it.
 */
#include "state/describe/TypeDescriptorVisitor.h"

#include "state/describe/TypeDescriptor.h"
#include "state/describe/VariableDescriptor.h"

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
