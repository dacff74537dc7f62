#pragma once

#include "state/modify/StateUpdateContext.h"

class StateModel;

// Listener interface of state models: told every change a node reports, on
// the thread that owns the node's tree.
class StateModelListener
{
public:
    virtual ~StateModelListener() = default;
    virtual void stateChanged (const StateUpdateContext& context, StateModel& model) = 0;
};
