#pragma once

#include "state/zones/LocalZoneContext.h"
#include "state/modify/StateModelModifier.h"

template <typename T>
class SimpleStateModel;

// The direct modifier embedded in every simple leaf: stores a changed value
// and notifies at once (a load, change kind 5, stores and notifies even an
// equal value). Allocates nothing, so it is safe on the audio thread. Owned by
// its leaf; runs on the thread that owns the tree. The operations are defined
// in SimpleStateModel.h, where the leaf is complete.
template <typename T>
class DirectSimpleStateModelModifier : public SimpleStateModelModifier<T>
{
public:
    explicit DirectSimpleStateModelModifier (SimpleStateModel<T>& owner) : model (owner) {}

    void set (const T& value, const StateUpdateContext& context) override;
    void assignFrom (const StateModel& source, const StateUpdateContext& context) override;
    void inform (const StateUpdateContext& context) override;
    void modify (const std::shared_ptr<StateModelModification>&, const StateUpdateContext&) override {}
    void apply (const ModificationPayload& payload, const StateUpdateContext& context) override;
    std::shared_ptr<StateModelModification> createModification (const ModificationPayload&) override { return {}; }
    std::shared_ptr<StateModelModification> createFullModification() override { return {}; }
    ZoneContext& getZoneContext() override;
    StateModel& getModel() override;
    StateModelModifier::Data* getData() override { return nullptr; }
    std::shared_ptr<StateModelModifier::Data> getDataShared() override { return {}; }
    bool marksDirty() override { return true; }

protected:
    SimpleStateModel<T>& model;
};
