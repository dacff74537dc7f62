/*
 * Drops transient members before a codec sees them; the others reach its visitMemberValue
 * unchanged.
 */
#include "state/describe/TransientVersionedValueVisitor.h"

#include "state/describe/VariableDescriptor.h"

void TransientVersionedValueVisitor::visitMember (const VariableDescriptor& member, void* memberValue)
{
    if (! member.isTransient())
        visitMemberValue (member, memberValue);
}
