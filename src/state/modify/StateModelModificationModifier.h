#pragma once

#include "state/modify/FullStateModelModification.h"
#include "state/dispatch/ModificationBinding.h"
#include "state/modify/StateModelModificationReceiver.h"

// The modifier an environment installs in place of a node's direct modifier:
// it never changes the node itself but turns every requested change into a
// recorded modification or a payload for the binding's receiver, which
// applies it through the node's direct modifier. M is the modifier interface
// (StateModelModifier or SimpleStateModelModifier<T>), Model the node class.
// Owned by its node; runs on the thread of the node's domain.
//
// The contexts are read-only: change kind unspecified is resolved into the
// copy the receiver and the listeners get, not written back into the caller's
// object.
template <typename M, typename Model>
class StateModelModificationModifier : public M
{
public:
    StateModelModificationModifier (Model& modelToChange, const ModificationBinding& bindingToUse)
        : model (modelToChange), binding (bindingToUse)
    {
    }

    void assignFrom (const StateModel& source, const StateUpdateContext& context) override
    {
        auto modification = FullStateModelModification::of (model.getId(), source);

        // A source that cannot be copied cannot travel; nothing is recorded.
        if (modification == nullptr)
            return;

        binding.receiver->modify (model.resolveContext (context), *this, modification, currentState());
    }

    void inform (const StateUpdateContext& context) override
    {
        binding.receiver->inform (model.resolveContext (context), *this);
    }

    void modify (const std::shared_ptr<StateModelModification>& modification, const StateUpdateContext& context) override
    {
        binding.receiver->modify (context, *this, modification, currentState());
    }

    void apply (const ModificationPayload&, const StateUpdateContext&) override {}
    std::shared_ptr<StateModelModification> createModification (const ModificationPayload&) override { return {}; }
    std::shared_ptr<StateModelModification> createFullModification() override { return {}; }

    ZoneContext& getZoneContext() override { return binding.receiver->getZoneContext(); }
    StateModel& getModel() override { return model; }
    StateModelModifier::Data* getData() override { return binding.data.get(); }
    std::shared_ptr<StateModelModifier::Data> getDataShared() override { return binding.data; }
    bool marksDirty() override { return binding.marksDirty; }

protected:
    // The inverse of a change about to be made: the node as it is now, when
    // its changes are undoable.
    std::shared_ptr<StateModelModification> currentState() const
    {
        if (! binding.undoable)
            return {};

        return FullStateModelModification::of (model.getId(), model);
    }

    StateModelModificationReceiver& getReceiver() const { return *binding.receiver; }

    Model& model;
    const ModificationBinding binding;
};
