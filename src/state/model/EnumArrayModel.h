#pragma once

#include "state/modify/DirectArrayModelModifier.h"
#include "state/model/EnumStateTraits.h"
#include "state/model/StateModel.h"

#include <array>

template <typename A>
class ArrayModelDescriptor;

// A node with a fixed number N of element nodes of type T, one per value of
// the index enumeration E (element i belongs to E value i). The array owns its
// elements and deletes them with itself, last first; elements are never
// replaced in a live array, so element pointers stay valid while it lives.
// D is the concrete class. Same thread as its tree.
template <typename T, int N, typename E, typename D>
class AbstractArrayModel : public StateModel
{
public:
    static constexpr int numElements = N;

    // Element i, or null outside 0..N - 1.
    T* getElement (E index) const { return elements[static_cast<int> (index)]; }
    T* getElement (int index) const { return elements[index]; }

    // The owned slots; only the array descriptor changes them, on an array
    // being decoded.
    juce::OwnedArray<T>& getElements() { return elements; }
    const juce::OwnedArray<T>& getElements() const { return elements; }

    // {id, max(id, e)}: e the end of the last element's range, or id + 1.
    StateModelIdRange getIdRange() const override
    {
        const auto id = getId();
        auto* last = elements.isEmpty() ? nullptr : elements.getLast();
        const auto end = last != nullptr ? last->getIdRange().end : nextStateModelId (id);
        return { id, std::max (id, end) };
    }

    StateModelModifier& getDirectModifier() override { return directModifier; }

    std::unique_ptr<StateModel> clone() const override
    {
        auto copy = std::make_unique<D>();
        copy->getModifier()->assignFrom (*this, StateUpdateContext {});
        return copy;
    }

    static const TypeDescriptor& getClassTypeDescriptor() { return ArrayModelDescriptor<D>::getInstance(); }
    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }

    void visitChildren (StateModelVisitor& visitor) override
    {
        for (int i = 0; i < elements.size(); ++i)
            if (auto* element = elements[i])
                element->visitTree (visitor, juce::String (i));
    }

protected:
    AbstractArrayModel() = default;

    juce::OwnedArray<T> elements;

private:
    DirectArrayModelModifier<AbstractArrayModel> directModifier { *this };
};

// Fills the array at construction. C selects the element constructor: 1 is
// the element type's default constructor.
template <int C, typename T, int N, typename E, typename D>
class ConstructorChoiceArrayModel : public AbstractArrayModel<T, N, E, D>
{
public:
    static_assert (C == 1, "only the default element constructor is used");

    ConstructorChoiceArrayModel()
    {
        for (int i = 0; i < N; ++i)
            this->elements.add (new T());
    }

    // Elements of value 0 with one default each (float states).
    template <typename Value>
    explicit ConstructorChoiceArrayModel (const std::array<Value, N>& defaults)
    {
        for (int i = 0; i < N; ++i)
            this->elements.add (new T (Value {}, defaults[(size_t) i]));
    }
};

template <typename T, int N, typename E, typename D, int C>
class ConstructableArrayModel : public ConstructorChoiceArrayModel<C, T, N, E, D>
{
public:
    using ConstructorChoiceArrayModel<C, T, N, E, D>::ConstructorChoiceArrayModel;
};

// The concrete array: one element per value of the enumeration E.
template <typename T, typename E>
class EnumArrayModel : public ConstructableArrayModel<T, EnumStateTraits<E>::numValues, E, EnumArrayModel<T, E>, 1>
{
public:
    using Base = ConstructableArrayModel<T, EnumStateTraits<E>::numValues, E, EnumArrayModel<T, E>, 1>;
    using ElementType = T;

    EnumArrayModel() = default;
    using Base::Base;
};

#include "state/describe/ArrayModelDescriptor.h"
