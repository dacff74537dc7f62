#pragma once

#include "state/modify/ModificationPayload.h"
#include "state/modify/StateUpdateContext.h"

#include <memory>

class StateModelModification;
class StateModelModifier;
class ZoneContext;

// The domain dispatcher that receives every change of an attached state node
// from the node's modification modifier: recorded modifications through
// modify, new values and disposal hand-overs through change, informs through
// inform. It applies the change to its own copy and decides what travels to
// the other domain. Runs on the thread of the domain that owns the tree.
class StateModelModificationReceiver
{
public:
    virtual ~StateModelModificationReceiver() = default;

    // True when the change was refused; callers do not depend on the answer.
    virtual bool modify (const StateUpdateContext& context, StateModelModifier& modifier,
                         const std::shared_ptr<StateModelModification>& forward,
                         const std::shared_ptr<StateModelModification>& inverse) = 0;
    virtual bool change (const StateUpdateContext& context, StateModelModifier& modifier,
                         const ModificationPayload& payload) = 0;
    virtual void inform (const StateUpdateContext& context, StateModelModifier& modifier) = 0;
    virtual ZoneContext& getZoneContext() = 0;
};
