#pragma once

#include "state/modify/ModificationPayload.h"
#include "state/modify/StateUpdateContext.h"

#include <memory>

class StateModel;
class StateModelModification;
class ZoneContext;

// The one path through which a state node is changed. A node's direct
// modifier applies a change at once and notifies; a modification modifier
// (installed when the tree is attached to an environment) turns the same call
// into a recorded modification for the domain's receiver. Callers never know
// which one they hold. Runs on the thread that owns the node's tree.
class StateModelModifier
{
public:
    // The receiver's per-node data, shared down a subtree.
    class Data
    {
    public:
        virtual ~Data() = default;
    };

    virtual ~StateModelModifier() = default;

    // Makes this modifier's node equal to `source`, a node of the same type.
    virtual void assignFrom (const StateModel& source, const StateUpdateContext& context) = 0;
    // Tells the node's listeners about a change without changing anything.
    virtual void inform (const StateUpdateContext& context) = 0;
    virtual void modify (const std::shared_ptr<StateModelModification>& modification,
                         const StateUpdateContext& context) = 0;
    virtual void apply (const ModificationPayload& payload, const StateUpdateContext& context) = 0;
    virtual std::shared_ptr<StateModelModification> createModification (const ModificationPayload& payload) = 0;
    virtual std::shared_ptr<StateModelModification> createFullModification() = 0;
    virtual ZoneContext& getZoneContext() = 0;
    virtual StateModel& getModel() = 0;
    virtual Data* getData() = 0;
    virtual std::shared_ptr<Data> getDataShared() = 0;
    virtual bool marksDirty() = 0;
};

// Adds the typed value change of simple nodes.
template <typename T>
class SimpleStateModelModifier : public StateModelModifier
{
public:
    virtual void set (const T& value, const StateUpdateContext& context) = 0;
};
