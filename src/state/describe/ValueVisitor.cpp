/*
 * Default walk over a value: each part's descriptor visits the given address with the same
 * visitor, which carries the walk down. An override that does not forward leaves that part's
 * contents unvisited.
 */
#include "state/describe/ValueVisitor.h"

#include "state/describe/TypeDescriptor.h"
#include "state/describe/VariableDescriptor.h"

void ValueVisitor::visitMember (const VariableDescriptor& member, void* memberValue)
{
    member.getType().visit (*this, memberValue);
}

void ValueVisitor::visitElement (int, const TypeDescriptor& elementType, void* element)
{
    elementType.visit (*this, element);
}

void ValueVisitor::visitPointee (const TypeDescriptor& subtype, void* object)
{
    subtype.visit (*this, object);
}

void ValueVisitor::visitDiverse (const TypeDescriptor& inner, void* innerValue)
{
    inner.visit (*this, innerValue);
}
