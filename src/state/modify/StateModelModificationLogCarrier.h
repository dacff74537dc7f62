#pragma once

#include "state/modify/ModificationLog.h"
#include "state/modify/StateModelModification.h"
#include "state/modify/StateModelModifier.h"

using StateModelModificationLog = TargetedModificationLog<StateModelModifier, StateUpdateContext, StateModelModification>;

// What the message side's modifier data of a node offers the editors: the
// undo log of the node's logging root (null when the root keeps none). The
// editor finds it by casting a node's modifier data to this type.
class StateModelModificationLogCarrier
{
public:
    virtual ~StateModelModificationLogCarrier() = default;
    virtual StateModelModificationLog* getModificationLog() const = 0;
};
