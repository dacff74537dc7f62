#pragma once

#include "state/model/StateModel.h"
#include "state/dispatch/StateModelEnvironment.h"
#include "state/modify/StateModelTreeLoggingRootBase.h"

#include <set>

// The environment that installs a domain's modification modifiers: every node
// visited gets the modifier createModifier makes for it and the domain's zone
// as its default change kind. Logging roots (and nodes whose id is listed)
// start a subtree with data of their own; other nodes share their parent's.
// Message thread, during set-up.
class StateModelModifierEnvironment : public StateModelEnvironment
{
public:
    explicit StateModelModifierEnvironment (uint8_t zoneOfDomain, std::set<int32_t> listedIds = {})
        : zone (zoneOfDomain), ids (std::move (listedIds))
    {
    }

    void visit (StateModel& model, Context& context) override
    {
        auto modifier = createModifier (model, context);
        model.setDefaultChangeKind (zone);

        if (modifier != nullptr)
            model.installModifier (std::move (modifier));

        // A node's first notification allocates its loop bookkeeping; do it
        // here rather than in the first change on the audio thread.
        model.callListenersWith ([] (StateModelListener&) {});
    }

    virtual std::unique_ptr<StateModelModifier> createModifier (StateModel& model, Context& context) = 0;

    uint8_t getZone() const { return zone; }

protected:
    bool isListed (const StateModel& model) const { return ids.count (model.getId()) != 0; }

    static const StateModelTreeLoggingRootBase* asLoggingRoot (const StateModel& model)
    {
        return dynamic_cast<const StateModelTreeLoggingRootBase*> (&model);
    }

    bool accepts (const StateModel& model) const
    {
        if (isListed (model))
            return true;

        auto* root = asLoggingRoot (model);
        return root != nullptr && root->acceptsEnvironment();
    }

private:
    uint8_t zone;
    std::set<int32_t> ids;
};
