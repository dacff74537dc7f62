/*
 * Passes the members not marked transient on to visitMemberValue; transient ones are skipped.
 */
#include "state/TransientVersionedValueVisitor.h"

#include "state/VariableDescriptor.h"

void TransientVersionedValueVisitor::visitMember (const VariableDescriptor& member, void* memberValue)
{
    if (! member.isTransient())
        visitMemberValue (member, memberValue);
}
