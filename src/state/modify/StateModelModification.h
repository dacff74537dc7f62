#pragma once

#include "framework/services/Deletable.h"
#include "state/modify/StateUpdateContext.h"

#include <cstdint>

class StateModelModifier;

// One recorded change of one node, addressed by the node's id. Shared and
// immutable once made; may travel between threads inside update tasks.
class StateModelModification : public Deletable
{
public:
    explicit StateModelModification (int32_t id) : modelId (id) {}

    virtual void apply (StateModelModifier& target, const StateUpdateContext& context) const = 0;

    int32_t getModelId() const { return modelId; }

private:
    const int32_t modelId;
};
