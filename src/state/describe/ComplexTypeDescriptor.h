#pragma once

#include "state/describe/TypeDescriptor.h"
#include "state/describe/TypeDescriptorVisitor.h"
#include "state/describe/ValueVisitor.h"
#include "state/describe/VariableDescriptor.h"

#include <memory>
#include <unordered_map>
#include <vector>

// A type with named members, walked in the order they were added. Built once
// by a builder, immutable afterwards; any thread.
class ComplexTypeDescriptor : public TypeDescriptor
{
public:
    using TypeDescriptor::TypeDescriptor;

    // Takes the member, sets its index and owner; a second member of an
    // existing name replaces the name index entry, both stay in the list.
    void addVariable (std::unique_ptr<VariableDescriptor> member)
    {
        member->index = (int) members.size();
        member->owner = this;
        byName[member->getName()] = member.get();
        list.push_back (member.get());
        members.push_back (std::move (member));
    }

    const std::vector<VariableDescriptor*>& getVariables() const { return list; }

    const VariableDescriptor* findVariable (const juce::String& memberName) const
    {
        auto it = byName.find (memberName);
        return it != byName.end() ? it->second : nullptr;
    }

    // Called by the decoder after the members of a value were read.
    virtual void decodeFinished (void*) const {}

    void visit (ValueVisitor& visitor, void* value) const override
    {
        if (auto* child = visitor.enterComplex (*this, value))
        {
            for (auto* member : list)
                member->visit (*child, value);

            visitor.leaveComplex (*this, value, child);
            return;
        }

        visitor.leaveComplex (*this, value, nullptr);
    }

    void accept (TypeDescriptorVisitor& visitor) const override
    {
        auto* child = visitor.enterComplex (*this);

        if (child != nullptr)
            for (auto* member : list)
                child->visitMember (*member);

        visitor.leaveComplex (*this, child);
    }

protected:
    // Hands every member to another descriptor (a subclass's).
    std::vector<std::unique_ptr<VariableDescriptor>> takeMembers()
    {
        list.clear();
        byName.clear();
        return std::move (members);
    }

private:
    std::vector<std::unique_ptr<VariableDescriptor>> members;
    std::vector<VariableDescriptor*> list;
    std::unordered_map<juce::String, VariableDescriptor*> byName;
};
