#pragma once

#include "state/describe/ComplexStateModelDescriptor.h"
#include "state/model/StateModel.h"
#include "state/describe/StlContainerDescriptor.h"
#include "state/describe/TypeDescriptorProvider.h"
#include "state/describe/VersionedTypeDescriptor.h"

#include <memory>

template <typename T, typename D>
class ClassDescriptorBuilder;

// The version part of a class descriptor builder B. The first translator
// wraps the class descriptor in a VersionedTypeDescriptor whose current
// version is the first translator's target; each translator adds the version
// it translates from, leading to the version found for its target (a target
// not added yet leaves the version without a next one). Translators are
// therefore added newest first.
template <typename B, typename T, typename D>
class VersionedTypeDescriptorBuilder
{
public:
    using Translator = void (*) (ValueTreeAccessor&);

    B translatorVt (const juce::String& fromVersion, Translator translator, const juce::String& toVersion)
    {
        auto& self = static_cast<B&> (*this);

        if (versioned == nullptr)
        {
            versioned = std::make_unique<VersionedTypeDescriptor> (self.releaseClassDescriptor());
            versioned->addVersion (std::make_unique<VersionedTypeDescriptor::AbstractTypeVersion> (*versioned, toVersion));
        }

        auto wrapped = [translator] (ValueTreeAccessor& accessor, ServiceProvider*)
        {
            if (translator != nullptr)
                translator (accessor);
        };

        auto& added = versioned->addVersion (
            std::make_unique<VersionedTypeDescriptor::ValueTreeVersion> (*versioned, fromVersion, wrapped));
        added.setNextVersion (versioned->findVersion (toVersion));
        return std::move (self);
    }

protected:
    std::unique_ptr<VersionedTypeDescriptor> versioned;
};

// Builds the descriptor D (ClassDescriptor<T> or ComplexStateModelDescriptor<T>)
// of class T member by member; every call returns the builder by value so
// that calls chain, and build() hands the descriptor out (the versioned one
// when translators were added). Used once per type, inside its descriptor
// getter.
template <typename T, typename D = ClassDescriptor<T>>
class ClassDescriptorBuilder : public VersionedTypeDescriptorBuilder<ClassDescriptorBuilder<T, D>, T, D>
{
public:
    explicit ClassDescriptorBuilder (const juce::String& name)
        : ClassDescriptorBuilder (name, std::make_unique<D>())
    {
    }

    // Continues from a descriptor made elsewhere (a base class's members
    // consumed into a subclass descriptor).
    ClassDescriptorBuilder (const juce::String& name, std::unique_ptr<D> start)
        : className (name), owned (std::move (start)), descriptor (owned.get())
    {
    }

    // Adds the member `field` of T under `name`: a primitive for plain fields,
    // the member type's own descriptor for state models and described types.
    template <typename M>
    ClassDescriptorBuilder add (const juce::String& name, M T::*field)
    {
        const auto& type = TypeDescriptorProvider<M>::get();
        auto member = std::make_unique<typename ClassDescriptor<T>::template Member<M>> (name, type, field);
        last = member.get();
        descriptor->addVariable (std::move (member));

        if constexpr (std::is_base_of_v<StateModel, M>)
        {
            static_assert (std::is_base_of_v<ComplexStateModelDescriptorBase, D>,
                           "state-model members belong to complex state descriptors");
            descriptor->addMember (std::make_unique<typename ComplexStateModelDescriptor<T>::template MemberProvider<M>> (*last));
        }

        return std::move (*this);
    }

    // Adds a member of type V reached through a getter and a setter of T.
    template <typename V>
    ClassDescriptorBuilder addAccessor (const juce::String& name, std::function<V (const T&)> getter,
                                        std::function<void (T&, const V&)> setter)
    {
        using Accessor = typename ClassDescriptor<T>::template AccessorMember<V>;
        auto member = std::make_unique<Accessor> (name, TypeDescriptorProvider<V>::get(), std::move (getter), std::move (setter));
        last = member.get();
        descriptor->addVariable (std::move (member));
        return std::move (*this);
    }

    // An accessor whose setter may refuse a value (Result::fail with the
    // reason); the member then keeps what it had.
    template <typename V>
    ClassDescriptorBuilder addCheckedAccessor (const juce::String& name, std::function<V (const T&)> getter,
                                               std::function<juce::Result (T&, const V&)> setter)
    {
        using Accessor = typename ClassDescriptor<T>::template AccessorMember<V>;
        auto member = std::make_unique<Accessor> (name, TypeDescriptorProvider<V>::get(), std::move (getter), std::move (setter));
        last = member.get();
        descriptor->addVariable (std::move (member));
        return std::move (*this);
    }

    // Marks the last added member transient.
    ClassDescriptorBuilder transient()
    {
        if (last != nullptr)
            last->addFlag (TransientFlag::getInstance());

        return std::move (*this);
    }

    std::unique_ptr<TypeDescriptor> build()
    {
        if (className.isNotEmpty())
            descriptor->setName (className);

        if (this->versioned != nullptr)
            return std::move (this->versioned);

        return std::move (owned);
    }

private:
    friend class VersionedTypeDescriptorBuilder<ClassDescriptorBuilder<T, D>, T, D>;

    std::unique_ptr<TypeDescriptor> releaseClassDescriptor() { return std::move (owned); }

    juce::String className;
    std::unique_ptr<D> owned;
    D* descriptor;
    VariableDescriptor* last = nullptr;
};
