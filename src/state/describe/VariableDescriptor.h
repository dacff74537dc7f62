#pragma once

#include "state/describe/TypeDescriptor.h"
#include "state/describe/ValueVisitor.h"

#include <algorithm>
#include <functional>
#include <vector>

class ComplexTypeDescriptor;

// One member of a complex type: its name, type, owner, flags, position in the
// owner's list, and where it lives inside an object of the owner. Part of an
// immutable descriptor once built; any thread.
class VariableDescriptor
{
public:
    // From the address of an object (as the descriptors see it) to the
    // member's value address.
    using Accessor = std::function<void* (void*)>;

    VariableDescriptor (const juce::String& memberName, const TypeDescriptor& memberType, Accessor memberAccessor)
        : name (memberName), type (&memberType), accessor (std::move (memberAccessor))
    {
    }

    virtual ~VariableDescriptor() = default;

    virtual void visit (ValueVisitor& visitor, void* object) const { visitor.visitMember (*this, getValue (object)); }
    virtual void* getValue (void* object) const { return accessor (object); }
    virtual void releaseValue (void*) const {}

    const juce::String& getName() const { return name; }
    const TypeDescriptor& getType() const { return *type; }
    const ComplexTypeDescriptor* getOwner() const { return owner; }
    int getIndex() const { return index; }

    bool hasFlag (const TypeDescriptor::Flag& flag) const
    {
        return std::find (flags.begin(), flags.end(), &flag) != flags.end();
    }

    void addFlag (const TypeDescriptor::Flag& flag)
    {
        if (! hasFlag (flag))
            flags.push_back (&flag);
    }

    bool isTransient() const;

    // A subclass descriptor that takes the member over reaches it through
    // the conversion from its own objects to the declaring class.
    void prependObjectConversion (std::function<void* (void*)> conversion)
    {
        accessor = [inner = std::move (accessor), conversion = std::move (conversion)] (void* object)
        {
            return inner (conversion (object));
        };
        onObjectConversion (conversion);
    }

protected:
    virtual void onObjectConversion (const std::function<void* (void*)>&) {}

private:
    friend class ComplexTypeDescriptor;

    juce::String name;
    const TypeDescriptor* type;
    const ComplexTypeDescriptor* owner = nullptr;
    std::vector<const TypeDescriptor::Flag*> flags;
    int index = -1;
    Accessor accessor;
};

using AbstractMember = VariableDescriptor;

inline bool VariableDescriptor::isTransient() const
{
    return hasFlag (TransientFlag::getInstance()) || type->hasFlag (TransientFlag::getInstance());
}
