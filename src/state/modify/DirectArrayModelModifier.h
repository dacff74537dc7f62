#pragma once

#include "state/model/StateModel.h"
#include "state/modify/DirectStateModelModifier.h"

// The direct modifier embedded in every array model A: copying goes element
// by element through each element's own direct modifier, then the array
// notifies once, changed or not. Owned by its array; same thread as its tree.
template <typename A>
class DirectArrayModelModifier : public DirectStateModelModifier<A>
{
    using DirectStateModelModifier<A>::model;

public:
    using DirectStateModelModifier<A>::DirectStateModelModifier;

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
};
