#pragma once

#include "state/zones/LocalZoneContext.h"
#include "state/model/StateModel.h"

// The direct modifier embedded in every array model A: copying goes element
// by element through each element's own direct modifier, then the array
// notifies once, changed or not. Owned by its array; same thread as its tree.
template <typename A>
class DirectArrayModelModifier : public StateModelModifier
{
public:
    explicit DirectArrayModelModifier (A& owner) : model (owner) {}

    void assignFrom (const StateModel& source, const StateUpdateContext& context) override
    {
        const auto resolved = model.resolveContext (context);

        if (auto* arraySource = dynamic_cast<const A*> (&source))
        {
            const auto& targets = model.getElements();
            const auto& sources = arraySource->getElements();

            for (int i = 0; i < targets.size(); ++i)
                if (auto* target = targets[i])
                    if (auto* element = sources[i])
                        target->getDirectModifier().assignFrom (*element, resolved);
        }

        model.callListeners (resolved);
    }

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
    Data* getData() override { return nullptr; }
    std::shared_ptr<Data> getDataShared() override { return {}; }
    bool marksDirty() override { return true; }

private:
    A& model;
};
