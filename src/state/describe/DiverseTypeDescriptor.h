#pragma once

#include "state/describe/TypeDescriptor.h"
#include "state/describe/TypeDescriptorVisitor.h"
#include "state/describe/ValueVisitor.h"

class StateModel;

// A type that is walked as something else (its inner value), or as nothing.
// The base has no inner value. Any thread.
class DiverseTypeDescriptor : public TypeDescriptor
{
public:
    using TypeDescriptor::TypeDescriptor;

    void* createInstance() const override { return nullptr; }

    virtual void acceptInner (TypeDescriptorVisitor&) const {}

    // The leaf state whose value is walked as the inner value, or null when
    // the value is not a state model.
    virtual StateModel* getLeafModel (void*) const { return nullptr; }
    virtual void visitInner (ValueVisitor&, void*, ValueVisitor*) const {}

    // Copies what the value holds now into inner (a value of the inner
    // type), so that a reader can keep it when the read inner value is
    // refused; false when the type has no inner value.
    virtual bool copyInnerValue (void*, void*) const { return false; }

    void visit (ValueVisitor& visitor, void* value) const override
    {
        auto* child = visitor.enterDiverse (*this, value);
        visitInner (visitor, value, child);
        visitor.leaveDiverse (*this, value, child);
    }

    void accept (TypeDescriptorVisitor& visitor) const override
    {
        if (auto* child = visitor.enterDiverse (*this))
        {
            acceptInner (*child);
            visitor.leaveDiverse (*this, child);
            return;
        }

        visitor.leaveDiverse (*this, nullptr);
    }
};
