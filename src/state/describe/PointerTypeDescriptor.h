#pragma once

#include "state/describe/SubtypeDescriptor.h"
#include "state/describe/TypeDescriptorVisitor.h"
#include "state/describe/ValueVisitor.h"

#include <functional>

// A slot holding a pointer to a polymorphic object (the elements of an array
// model). The walk goes on with the object's own descriptor, chosen by its
// subtype. Named "pointer". Any thread.
class PointerTypeDescriptor : public TypeDescriptor
{
public:
    explicit PointerTypeDescriptor (const SubtypeDescriptorList& subtypesToUse)
        : TypeDescriptor ("pointer"), subtypes (subtypesToUse)
    {
    }

    void* createInstance() const override { return nullptr; }

    // The object in the slot as a described value of its slot type, or null.
    virtual void* getPointee (void* slot) const = 0;
    virtual void setPointee (void* slot, void* object) const = 0;

    const SubtypeDescriptorList& getSubtypes() const { return subtypes; }

    void visit (ValueVisitor& visitor, void* slot) const override
    {
        if (auto* child = visitor.enterPointer (*this, slot))
        {
            auto* object = getPointee (slot);
            const auto& subtype = SubtypeDescriptorDetector::detect (subtypes, object);
            child->visitPointee (subtype.getType(), subtype.toDerived (object));
            visitor.leavePointer (*this, slot, child);
            return;
        }

        visitor.leavePointer (*this, slot, nullptr);
    }

    void accept (TypeDescriptorVisitor& visitor) const override
    {
        if (auto* child = visitor.enterPointer (*this))
        {
            child->visitSubtype (subtypes.getDefault().getType());

            for (auto& subtype : subtypes.getFurther())
                child->visitSubtype (subtype->getType());

            visitor.leavePointer (*this, child);
            return;
        }

        visitor.leavePointer (*this, nullptr);
    }

private:
    const SubtypeDescriptorList& subtypes;
};

// A slot of type T*, read and written as it is (the slot does not own).
template <typename T>
class StandardPointerTypeDescriptor : public PointerTypeDescriptor
{
public:
    using PointerTypeDescriptor::PointerTypeDescriptor;

    void* getPointee (void* slot) const override
    {
        auto* object = *static_cast<T**> (slot);
        return object != nullptr ? describedValueOf (object) : nullptr;
    }

    void setPointee (void* slot, void* object) const override
    {
        *static_cast<T**> (slot) = object != nullptr ? describedObject<T> (object) : nullptr;
    }
};
