#pragma once

#include "state/model/SimpleStateModel.h"
#include "state/modify/SimpleStateModelModification.h"
#include "state/modify/StateModelModificationModifier.h"

// The modification modifier of a simple leaf of value type T. A new int,
// bool, enum or float value becomes a payload on the stack (nothing is
// allocated, so audio-side changes stay allocation-free); a new text becomes
// a recorded modification with its inverse. An equal value sends nothing, a
// load included: only the direct modifier forces equal values through.
template <typename T>
class SimpleStateModelModificationModifier
    : public StateModelModificationModifier<SimpleStateModelModifier<T>, SimpleStateModel<T>>
{
    using Base = StateModelModificationModifier<SimpleStateModelModifier<T>, SimpleStateModel<T>>;

public:
    using Base::Base;

    void set (const T& value, const StateUpdateContext& context) override
    {
        if (this->model.getValue() == value)
            return;

        const auto resolved = this->model.resolveContext (context);

        if constexpr (std::is_same_v<T, juce::String>)
        {
            auto forward = std::make_shared<SimpleStateModelModification<T>> (this->model.getId(), value);
            std::shared_ptr<StateModelModification> inverse;

            if (this->binding.undoable)
                inverse = std::make_shared<SimpleStateModelModification<T>> (this->model.getId(), this->model.getValue());

            this->getReceiver().modify (resolved, *this, forward, inverse);
        }
        else
        {
            const auto payload = toPayload (value);
            this->getReceiver().change (resolved, *this, payload);
        }
    }

    void apply (const ModificationPayload& payload, const StateUpdateContext& context) override
    {
        if constexpr (! std::is_same_v<T, juce::String>)
            this->getReceiver().change (context, *this, payload);
    }

    // A payload of the wrong alternative yields nothing.
    std::shared_ptr<StateModelModification> createModification (const ModificationPayload& payload) override
    {
        if constexpr (std::is_same_v<T, float>)
        {
            if (auto* v = payload.getFloat())
                return std::make_shared<SimpleStateModelModification<T>> (this->model.getId(), *v);
        }
        else if constexpr (std::is_same_v<T, bool>)
        {
            if (auto* v = payload.getInt())
                return std::make_shared<SimpleStateModelModification<T>> (this->model.getId(), *v != 0);
        }
        else if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>)
        {
            if (auto* v = payload.getInt())
                return std::make_shared<SimpleStateModelModification<T>> (this->model.getId(), static_cast<T> (*v));
        }

        return {};
    }

    std::shared_ptr<StateModelModification> createFullModification() override
    {
        if constexpr (std::is_same_v<T, juce::String>)
            return {};
        else
            return std::make_shared<SimpleStateModelModification<T>> (this->model.getId(), this->model.getValue());
    }

private:
    static ModificationPayload toPayload (const T& value)
    {
        if constexpr (std::is_same_v<T, float>)
            return ModificationPayload (value);
        else if constexpr (std::is_same_v<T, bool>)
            return ModificationPayload ((int32_t) (value ? 1 : 0));
        else
            return ModificationPayload ((int32_t) value);
    }
};
