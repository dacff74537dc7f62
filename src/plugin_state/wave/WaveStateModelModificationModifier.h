#pragma once

#include "plugin_state/wave/WaveStateModel.h"
#include "state/modify/StateModelModificationModifier.h"

// The modifier an environment installs on an attached wave. It never changes
// the wave itself: each edit is made on a clone sharing the wave's data and
// handed to the receiver as one whole-wave modification (undoable where the
// binding says so); the receiver applies it to the live wave, which then
// shares the clone's data, so the point an edit returns is the one the wave
// holds. A whole wave assigned from elsewhere travels as its shared data.
// Owned by its wave; same thread as the wave's tree.
class WaveStateModelModificationModifier : public StateModelModificationModifier<WaveStateModelModifier, WaveStateModel>
{
public:
    using StateModelModificationModifier::StateModelModificationModifier;

    void assignFrom (const StateModel& source, const StateUpdateContext& context) override;
    // A whole wave's data (a shared-object payload, as assignFrom sends it)
    // arriving from the other domain: handed to the receiver like a change
    // made here, which installs it through the wave's direct modifier.
    void apply (const ModificationPayload& payload, const StateUpdateContext& context) override;
    std::shared_ptr<StateModelModification> createModification (const ModificationPayload& payload) override;
    std::shared_ptr<StateModelModification> createFullModification() override;

    void removeAllPoints (const StateUpdateContext& context) override;

protected:
    // Makes the edit on a clone sharing the wave's data and hands the clone
    // on, whether the edit changed anything or not.
    void makeEdit (const StateUpdateContext& context, const Edit& edit) override;

private:
    void handOn (const StateUpdateContext& context, std::unique_ptr<WaveStateModel> result);
};
