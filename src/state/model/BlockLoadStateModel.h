#pragma once

#include "state/model/SimpleStateModel.h"

// A leaf that a document load does not overwrite: its direct modifier ignores
// copies of change kind loadChange, so copying a loaded tree into the live one
// leaves it as it was. Direct sets, also of kind loadChange, still change it.
// Used for transient members such as the editor's open flag.
template <typename S>
class BlockLoadStateModel : public S
{
public:
    using ValueType = typename S::ValueType;

    class BlockLoadModifier : public DirectSimpleStateModelModifier<ValueType>
    {
    public:
        using DirectSimpleStateModelModifier<ValueType>::DirectSimpleStateModelModifier;

        void assignFrom (const StateModel& source, const StateUpdateContext& context) override
        {
            if (context.changeKind == StateUpdateContext::loadChange)
                return;

            DirectSimpleStateModelModifier<ValueType>::assignFrom (source, context);
        }
    };

    using S::S;

    StateModelModifier& getDirectModifier() override { return blockLoadModifier; }

private:
    BlockLoadModifier blockLoadModifier { *this };
};
