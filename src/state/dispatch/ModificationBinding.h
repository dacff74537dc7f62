#pragma once

#include "state/modify/StateModelModifier.h"

#include <memory>

class StateModelModificationReceiver;

// What a node receives when an environment attaches it: the receiver of its
// changes, the receiver's data for it, and whether its changes are undoable
// and mark the document dirty.
struct ModificationBinding
{
    std::shared_ptr<StateModelModificationReceiver> receiver;
    std::shared_ptr<StateModelModifier::Data> data;
    bool undoable = false;
    bool marksDirty = false;
};
