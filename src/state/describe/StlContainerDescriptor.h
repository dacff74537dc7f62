#pragma once

#include "state/describe/EnumerationTypeDescriptor.h"
#include "state/describe/TypeDescriptorProvider.h"

// Enumeration over a standard container C of elements E (a wave's point
// list); the count is the container's size.
template <typename C, typename E>
class AbstractStlContainerDescriptor : public EnumerationTypeDescriptor
{
public:
    void* createInstance() const override { return new C(); }
    int getCount (void* value) const override { return (int) static_cast<C*> (value)->size(); }

    void forEach (const ElementFunction& function, void* value) const override
    {
        auto& container = *static_cast<C*> (value);
        const auto& elementType = getElementDescriptor();
        int index = 0;

        for (auto& element : container)
            function (index++, elementType, describedValueOf (&element));
    }
};

// std::vector<E>: setCount truncates or appends default-constructed elements.
template <typename C, typename E>
class StlContainerDescriptor : public AbstractStlContainerDescriptor<C, E>
{
public:
    static const StlContainerDescriptor& getInstance()
    {
        static const StlContainerDescriptor instance;
        return instance;
    }

    void setCount (void* value, int count) const override
    {
        static_cast<C*> (value)->resize ((size_t) juce::jmax (0, count));
    }

    const TypeDescriptor& getElementDescriptor() const override { return TypeDescriptorProvider<E>::get(); }
};
