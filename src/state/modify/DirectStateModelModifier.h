#pragma once

#include "state/modify/StateModelModifier.h"
#include "state/zones/LocalZoneContext.h"

// Base of the direct modifiers, the modifier every node holds for itself: a
// change is made on the node at once and its listeners are told; nothing is
// recorded and there is no receiver data. Informing calls the node's
// listeners; the zone is that of the modifier currently installed on the node
// (the local zone while the node's own is). Recorded modifications and
// payloads do nothing unless a node's modifier overrides them.
//
// Owner is the node class (complete only where the operations are
// instantiated); Interface is StateModelModifier or the extension the node's
// callers use. Owned by its node; runs on the thread that owns the tree.
template <typename Owner, typename Interface = StateModelModifier>
class DirectStateModelModifier : public Interface
{
public:
    explicit DirectStateModelModifier (Owner& owner) : model (owner) {}

    void inform (const StateUpdateContext& context) override { model.callListeners (model.resolveContext (context)); }
    void modify (const std::shared_ptr<StateModelModification>&, const StateUpdateContext&) override {}
    void apply (const ModificationPayload&, const StateUpdateContext&) override {}
    std::shared_ptr<StateModelModification> createModification (const ModificationPayload&) override { return {}; }
    std::shared_ptr<StateModelModification> createFullModification() override { return {}; }

    ZoneContext& getZoneContext() override
    {
        auto* current = model.getModifier();
        return current != this ? current->getZoneContext() : LocalZoneContext::getInstance();
    }

    StateModel& getModel() override { return model; }
    StateModelModifier::Data* getData() override { return nullptr; }
    std::shared_ptr<StateModelModifier::Data> getDataShared() override { return {}; }
    bool marksDirty() override { return true; }

protected:
    Owner& model;
};
