#pragma once

#include "state/model/StateModel.h"
#include "state/modify/StateModelModification.h"

// A recorded whole state of a node: it owns a snapshot (a clone) and applying
// it makes the target node equal to the snapshot through the target's
// assignFrom. Made on the message side for undo steps and user edits of
// whole nodes; its snapshot may be read by the audio side but is freed where
// the last reference goes, which the disposers bring back to the message side.
class FullStateModelModification : public StateModelModification
{
public:
    FullStateModelModification (int32_t id, std::unique_ptr<StateModel> snapshotToOwn)
        : StateModelModification (id), snapshot (std::move (snapshotToOwn))
    {
    }

    // A modification for node `id` holding a clone of `source`; empty when
    // the source cannot be cloned.
    static std::shared_ptr<StateModelModification> of (int32_t id, const StateModel& source)
    {
        auto copy = source.clone();

        if (copy == nullptr)
            return {};

        return std::make_shared<FullStateModelModification> (id, std::move (copy));
    }

    void apply (StateModelModifier& target, const StateUpdateContext& context) const override
    {
        if (snapshot != nullptr)
            target.assignFrom (*snapshot, context);
    }

    const StateModel* getSnapshot() const { return snapshot.get(); }

private:
    const std::unique_ptr<StateModel> snapshot;
};
