#pragma once

#include "state/describe/ValueVisitor.h"

// Base of the codecs: members that are transient (by their own flag or their
// type's) are skipped; every other member goes to visitMemberValue.
class TransientVersionedValueVisitor : public ValueVisitor
{
public:
    void visitMember (const VariableDescriptor& member, void* memberValue) override;

protected:
    virtual void visitMemberValue (const VariableDescriptor& member, void* memberValue) = 0;
};
