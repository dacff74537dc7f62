#pragma once

#include "state/modify/DirectStateModelModifier.h"

class ComplexStateModel;

// The direct modifier embedded in every complex node. Copying pushes the
// source's children down through each child's own direct modifier (so each
// leaf notifies only if it changed), then the node notifies once. Owned by
// its node; runs on the thread that owns the tree.
class DirectComplexStateModifier : public DirectStateModelModifier<ComplexStateModel>
{
public:
    using DirectStateModelModifier::DirectStateModelModifier;

    void assignFrom (const StateModel& source, const StateUpdateContext& context) override;
};
