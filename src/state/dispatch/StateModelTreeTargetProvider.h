#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"
#include "state/modify/ModificationLog.h"
#include "state/model/StateModel.h"
#include "state/dispatch/StateModelEnvironment.h"
#include "state/modify/StateModelModification.h"

#include <vector>

// The id table of a domain's document: as the first environment of the
// module it numbers every node in pre-order (identical trees get identical
// ids in both domains), and afterwards it finds a node by id for update tasks
// and the undo logs. Owned by the module environment; filled on the message
// thread during set-up, read by the domain's own thread.
class StateModelTreeTargetProvider : public ModificationTargetProvider<StateModelModifier, StateUpdateContext, StateModelModification>,
                                     public StateModelEnvironment,
                                     public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::stateModelTreeTargetProvider(); }

    explicit StateModelTreeTargetProvider (const juce::String& module) : moduleName (module) {}

    void visit (StateModel& model, Context&) override
    {
        model.setId ((int32_t) targets.size());
        targets.push_back (&model);
    }

    // The direct modifier of the modification's node.
    StateModelModifier* getTarget (const StateModelModification& modification) override
    {
        auto* model = getModel (modification.getModelId());
        return model != nullptr ? &model->getDirectModifier() : nullptr;
    }

    StateUpdateContext getContext (StateModelModifier& target) override
    {
        return StateUpdateContext::ofKind (target.getModel().getDefaultChangeKind());
    }

    // Null for an id outside the table.
    StateModel* getModel (int32_t id) const
    {
        return id >= 0 && (size_t) id < targets.size() ? targets[(size_t) id] : nullptr;
    }

    int size() const { return (int) targets.size(); }
    const juce::String& getModuleName() const { return moduleName; }
    const juce::String& getSeparator() const { return separator; }

private:
    juce::String separator { ":" };
    juce::String moduleName;
    std::vector<StateModel*> targets;
};
