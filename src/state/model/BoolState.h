#pragma once

#include "state/model/IntBasedState.h"

// A two-step leaf; value and default are both the constructor's argument.
class BoolState : public IntBasedState<bool, 2>
{
public:
    explicit BoolState (bool valueAndDefault = false) : IntBasedState<bool, 2> (valueAndDefault, valueAndDefault) {}
};
