#pragma once

#include "state/modify/DirectSimpleStateModelModifier.h"
#include "state/model/StateModel.h"

#include <type_traits>

// The value type a simple state is saved and signed as: int for every
// enumeration, the value type itself otherwise.
template <typename T>
class SimpleStateModelModificationModifier;

template <typename T>
using SimpleStateEncodedType = std::conditional_t<std::is_enum_v<T>, int, T>;

// Interface marker of the simple leaves of value type T.
template <typename T, typename Unused>
class SimpleStateModelOperationSet
{
public:
    virtual ~SimpleStateModelOperationSet() = default;
};

// A leaf holding one value of type T (bool, int, float, juce::String or an
// enumeration) and its embedded direct modifier. Reading the value allocates
// nothing; leaves of the audio copy are read on the audio thread every block.
template <typename T>
class SimpleStateModel : public StateModel, public SimpleStateModelOperationSet<T, void>
{
public:
    using ValueType = T;

    // A listener holding a function called with (context, this leaf).
    template <typename F>
    class SimpleStateFunctionListener;

    explicit SimpleStateModel (const T& initialValue = T {}) : value (initialValue) {}

    const T& getValue() const { return value; }

    // Whether the leaf can hold the value; a set of any other value is
    // refused and changes nothing. Leaves of a fixed number of steps override
    // it, so that no index beyond them reaches a reader (the audio thread).
    virtual bool canHold (const T&) const { return true; }

    StateModelModifier& getDirectModifier() override { return directModifier; }

    std::unique_ptr<StateModelModifier> createModificationModifier (const ModificationBinding& binding) override;

    // The current modifier seen with its typed set operation.
    SimpleStateModelModifier<T>& getSimpleModifier()
    {
        return *static_cast<SimpleStateModelModifier<T>*> (getModifier());
    }

    // Every rung clones to the plain leaf: a value snapshot.
    std::unique_ptr<StateModel> clone() const override
    {
        auto copy = std::make_unique<SimpleStateModel<T>>();
        copy->directModifier.assignFrom (*this, StateUpdateContext {});
        return copy;
    }

    static const TypeDescriptor& getClassTypeDescriptor();
    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }

private:
    friend class DirectSimpleStateModelModifier<T>;
    template <typename, typename>
    friend class SimpleStateModelDescriptor;

    T value;
    DirectSimpleStateModelModifier<T> directModifier { *this };
};

template <typename T>
template <typename F>
class SimpleStateModel<T>::SimpleStateFunctionListener : public AbstractBroadcaster<StateModelListener>::Listener,
                                                        public StateListener
{
public:
    SimpleStateFunctionListener (SimpleStateModel<T>& modelToWatch, F functionToCall)
        : model (modelToWatch), function (std::move (functionToCall))
    {
    }

    void stateChanged (const StateUpdateContext& context, StateModel&) override
    {
        function (context, model);
    }

private:
    SimpleStateModel<T>& model;
    F function;
};

// --- DirectSimpleStateModelModifier, now that the leaf is complete ---------

template <typename T>
void DirectSimpleStateModelModifier<T>::set (const T& newValue, const StateUpdateContext& context)
{
    if (! model.canHold (newValue))
        return;

    if (context.changeKind != StateUpdateContext::loadChange && model.value == newValue)
        return;

    model.value = newValue;
    inform (context);
}

template <typename T>
void DirectSimpleStateModelModifier<T>::assignFrom (const StateModel& source, const StateUpdateContext& context)
{
    // A source of another type is a caller's mistake; it changes nothing.
    if (auto* simpleSource = dynamic_cast<const SimpleStateModel<T>*> (&source))
        set (simpleSource->getValue(), context);
}

template <typename T>
void DirectSimpleStateModelModifier<T>::apply (const ModificationPayload& payload, const StateUpdateContext& context)
{
    if constexpr (std::is_same_v<T, float>)
    {
        if (auto* v = payload.getFloat())
            set (*v, context);
    }
    else if constexpr (std::is_same_v<T, bool>)
    {
        if (auto* v = payload.getInt())
            set (*v != 0, context);
    }
    else if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>)
    {
        if (auto* v = payload.getInt())
            set (static_cast<T> (*v), context);
    }
    // Text leaves take no payloads.
}

#include "state/describe/SimpleStateModelDescriptor.h"
#include "state/modify/SimpleStateModelModificationModifier.h"

template <typename T>
std::unique_ptr<StateModelModifier> SimpleStateModel<T>::createModificationModifier (const ModificationBinding& binding)
{
    return std::make_unique<SimpleStateModelModificationModifier<T>> (*this, binding);
}

template <typename T>
const TypeDescriptor& SimpleStateModel<T>::getClassTypeDescriptor()
{
    return SimpleStateModelDescriptor<T, SimpleStateEncodedType<T>>::getInstance();
}
