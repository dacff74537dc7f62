#pragma once

#include "state/modify/StateModelModifier.h"

class ComplexStateModel;

// The direct modifier embedded in every complex node. Copying pushes the
// source's children down through each child's own direct modifier (so each
// leaf notifies only if it changed), then the node notifies once. Owned by
// its node; runs on the thread that owns the tree.
class DirectComplexStateModifier : public StateModelModifier
{
public:
    explicit DirectComplexStateModifier (ComplexStateModel& owner) : model (owner) {}

    void assignFrom (const StateModel& source, const StateUpdateContext& context) override;
    void inform (const StateUpdateContext& context) override;
    void modify (const std::shared_ptr<StateModelModification>&, const StateUpdateContext&) override {}
    void apply (const ModificationPayload&, const StateUpdateContext&) override {}
    std::shared_ptr<StateModelModification> createModification (const ModificationPayload&) override { return {}; }
    std::shared_ptr<StateModelModification> createFullModification() override { return {}; }
    ZoneContext& getZoneContext() override;
    StateModel& getModel() override;
    Data* getData() override { return nullptr; }
    std::shared_ptr<Data> getDataShared() override { return {}; }
    bool marksDirty() override { return true; }

private:
    ComplexStateModel& model;
};
