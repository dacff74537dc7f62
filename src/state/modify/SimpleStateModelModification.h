#pragma once

#include "state/modify/StateModelModification.h"
#include "state/modify/StateModelModifier.h"

// A recorded new value of a simple node: applying it sets the value through
// the target modifier. A target of another value type (trees that do not
// match) is left alone.
template <typename T>
class SimpleStateModelModification : public StateModelModification
{
public:
    SimpleStateModelModification (int32_t id, const T& newValue) : StateModelModification (id), value (newValue) {}

    void apply (StateModelModifier& target, const StateUpdateContext& context) const override
    {
        if (auto* simple = dynamic_cast<SimpleStateModelModifier<T>*> (&target))
            simple->set (value, context);
    }

    const T& getValue() const { return value; }

private:
    const T value;
};
