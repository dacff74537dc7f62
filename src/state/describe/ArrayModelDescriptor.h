#pragma once

#include "state/describe/EnumerationTypeDescriptor.h"
#include "state/describe/PointerTypeDescriptor.h"
#include "state/describe/TypeDescriptorProvider.h"

// The descriptor of an array model A: an enumeration of its element slots,
// each walked through a pointer descriptor of the element type. Decoding may
// change the slots of a freshly created array; decodeFinished makes it whole
// again (exactly N elements, empty slots filled with default elements). One
// function-static instance per array type; any thread.
template <typename A>
class ArrayModelDescriptor : public EnumerationTypeDescriptor
{
public:
    using Element = typename A::ElementType;

    static const ArrayModelDescriptor& getInstance()
    {
        static const ArrayModelDescriptor instance;
        return instance;
    }

    // A new array with its default elements.
    void* createInstance() const override { return describedValueOf (new A()); }

    int getCount (void* value) const override { return slotsOf (value).size(); }

    // Deletes elements beyond count, or appends empty slots.
    void setCount (void* value, int count) const override
    {
        auto& slots = slotsOf (value);
        count = juce::jmax (0, count);

        if (count < slots.size())
            slots.removeRange (count, slots.size() - count, true);

        while (slots.size() < count)
            slots.add (nullptr);
    }

    void forEach (const ElementFunction& function, void* value) const override
    {
        auto& slots = slotsOf (value);

        for (int i = 0; i < slots.size(); ++i)
            function (i, elementSlot, slots.getRawDataPointer() + i);
    }

    const TypeDescriptor& getElementDescriptor() const override { return elementSlot; }

    void decodeFinished (void* value) const override
    {
        auto& slots = slotsOf (value);
        setCount (value, A::numElements);

        for (int i = 0; i < slots.size(); ++i)
            if (slots[i] == nullptr)
                slots.set (i, new Element(), false);
    }

private:
    // An owned slot: storing replaces (and deletes) the element it held. An
    // object of another type than the element type (what a descriptor's
    // createInstance makes for a plain leaf) is replaced by a default
    // element, so the slot always holds an Element.
    class OwnedSlotDescriptor : public StandardPointerTypeDescriptor<Element>
    {
    public:
        using StandardPointerTypeDescriptor<Element>::StandardPointerTypeDescriptor;

        void setPointee (void* slot, void* object) const override
        {
            auto*& element = *static_cast<Element**> (slot);
            Element* replacement = nullptr;

            if (object != nullptr)
            {
                auto* model = static_cast<StateModel*> (object);
                replacement = dynamic_cast<Element*> (model);

                if (replacement == nullptr)
                {
                    delete model;
                    replacement = new Element();
                }
            }

            if (replacement != element)
                delete element;

            element = replacement;
        }
    };

    ArrayModelDescriptor() : elementSlot (SubtypeDescriptorListProvider<Element>::get()) {}

    static juce::OwnedArray<Element>& slotsOf (void* value) { return describedObject<A> (value)->getElements(); }

    OwnedSlotDescriptor elementSlot;
};
