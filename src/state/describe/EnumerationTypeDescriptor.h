/*
 * Walks a list through a visitor: the visitor is told the count, may change it to resize the list,
 * then gets the elements in turn. Subclasses supply the storage through getCount, setCount and
 * forEach.
 */
#pragma once

#include "state/describe/TypeDescriptor.h"
#include "state/describe/TypeDescriptorVisitor.h"
#include "state/describe/ValueVisitor.h"

#include <functional>

// An ordered list of elements of one element type (a std::vector, an array
// model). Named "enumeration". Any thread.
class EnumerationTypeDescriptor : public TypeDescriptor
{
public:
    using ElementFunction = std::function<void (int index, const TypeDescriptor& elementType, void* element)>;

    EnumerationTypeDescriptor() : TypeDescriptor ("enumeration") {}

    virtual int getCount (void* value) const = 0;
    virtual void setCount (void* value, int count) const = 0;
    virtual void forEach (const ElementFunction& function, void* value) const = 0;
    virtual const TypeDescriptor& getElementDescriptor() const = 0;
    virtual void decodeFinished (void*) const {}

    void visit (ValueVisitor& visitor, void* value) const override
    {
        const auto count = getCount (value);
        auto requested = count;
        auto* child = visitor.enterEnumeration (*this, value, requested);

        // Resizing comes before forEach, so the walk covers the new list: with 2 elements and a
        // visitor that asks for 5, setCount (value, 5) runs first.
        if (requested != count)
            setCount (value, requested);

        if (child != nullptr)
            forEach ([child] (int index, const TypeDescriptor& elementType, void* element)
                     { child->visitElement (index, elementType, element); },
                     value);

        // Runs for a null child too, so a visitor that skips the elements still gets its closing
        // call.
        visitor.leaveEnumeration (*this, value, child);
    }

    void accept (TypeDescriptorVisitor& visitor) const override
    {
        auto* child = visitor.enterEnumeration (*this);

        if (child != nullptr)
            child->visitElementType (getElementDescriptor());

        visitor.leaveEnumeration (*this, child);
    }
};
