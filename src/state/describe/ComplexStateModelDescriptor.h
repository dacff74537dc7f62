#pragma once

#include "state/describe/ClassDescriptor.h"

#include <memory>
#include <vector>

class StateModel;

// Finds one child model inside a complex state (the value of one of its
// members).
class ComplexStateModelMemberProvider
{
public:
    explicit ComplexStateModelMemberProvider (const VariableDescriptor& memberToUse) : member (memberToUse) {}
    virtual ~ComplexStateModelMemberProvider() = default;

    // `self` is the complex state as a described value.
    virtual StateModel* getModel (void* self) const = 0;
    const VariableDescriptor& getMember() const { return member; }

private:
    const VariableDescriptor& member;
};

// The part of a complex state's descriptor that lists its child models, in
// member order.
class ComplexStateModelDescriptorBase
{
public:
    virtual ~ComplexStateModelDescriptorBase() = default;

    void addMember (std::unique_ptr<ComplexStateModelMemberProvider> provider) { providers.push_back (std::move (provider)); }
    const std::vector<std::unique_ptr<ComplexStateModelMemberProvider>>& getMemberProviders() const { return providers; }

    virtual bool isEmptyValue (void*) const { return false; }

protected:
    std::vector<std::unique_ptr<ComplexStateModelMemberProvider>> takeProviders() { return std::move (providers); }

private:
    std::vector<std::unique_ptr<ComplexStateModelMemberProvider>> providers;
};

// The descriptor of a complex state class T (a ComplexStateModel).
template <typename T>
class ComplexStateModelDescriptor : public ClassDescriptor<T>, public ComplexStateModelDescriptorBase
{
public:
    // The child model of a state-model member of type M.
    template <typename M>
    class MemberProvider : public ComplexStateModelMemberProvider
    {
    public:
        using ComplexStateModelMemberProvider::ComplexStateModelMemberProvider;

        StateModel* getModel (void* self) const override
        {
            return static_cast<StateModel*> (describedObject<M> (getMember().getValue (self)));
        }
    };

    explicit ComplexStateModelDescriptor (const juce::String& className = {}) : ClassDescriptor<T> (className) {}

    template <typename D, typename S>
    std::unique_ptr<D> consumeToSubclassDescriptor()
    {
        auto subclass = ClassDescriptor<T>::template consumeToSubclassDescriptor<D, S>();

        for (auto& provider : takeProviders())
            subclass->addMember (std::move (provider));

        return subclass;
    }
};
