#pragma once

#include "state/describe/PointerTypeDescriptor.h"
#include "state/describe/PrimitiveTypeDescriptor.h"
#include "state/describe/SubtypeDescriptor.h"

#include <vector>

template <typename C, typename E>
class StlContainerDescriptor;

// The descriptor of type T, as a function-static: primitives, std::vector of
// described elements, pointers to described objects, and every other class
// through its static getClassTypeDescriptor(). Any thread.
template <typename T>
struct TypeDescriptorProvider
{
    static const TypeDescriptor& get()
    {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float>
                      || std::is_same_v<T, juce::String>)
            return ConcretePrimitiveTypeDescriptor<T>::getInstance();
        else
            return T::getClassTypeDescriptor();
    }
};

template <typename E>
struct TypeDescriptorProvider<std::vector<E>>
{
    static const TypeDescriptor& get() { return StlContainerDescriptor<std::vector<E>, E>::getInstance(); }
};

// Yields T's descriptor when called, so that descriptors can name each other
// before all of them are built.
template <typename T>
struct TypeDescriptorBindingProvider
{
    static std::function<const TypeDescriptor&()> getTypeDescriptorBinding()
    {
        return [] () -> const TypeDescriptor& { return TypeDescriptorProvider<T>::get(); };
    }
};

// The subtype list of slots of type T*: T itself as the default, built once.
template <typename T>
struct SubtypeDescriptorListProvider
{
    static const SubtypeDescriptorList& get()
    {
        static const SubtypeDescriptorList list (
            std::make_unique<ActualSubtypeDescriptor<T, T>> (TypeDescriptorBindingProvider<T>::getTypeDescriptorBinding()));
        return list;
    }
};

template <typename T>
struct TypeDescriptorProvider<T*>
{
    static const TypeDescriptor& get()
    {
        static const StandardPointerTypeDescriptor<T> descriptor (SubtypeDescriptorListProvider<T>::get());
        return descriptor;
    }
};
