/*
 * Supplies the node behaviour that subclasses inherit or override: a leaf's id range, the
 * modification modifier, the pre-order walk and the notification of listeners. Destruction drops
 * an installed modifier before the base classes go.
 */
#include "state/model/StateModel.h"

#include "state/modify/StateModelModificationModifier.h"

#include <algorithm>

StateModel::~StateModel()
{
    // The replaced modifier goes first, while the node is still whole; the
    // broadcaster teardown that follows detaches the listeners.
    installedModifier.reset();
}

StateModelIdRange StateModel::getIdRange() const
{
    return { id, std::max (id, nextStateModelId (id)) };
}

std::unique_ptr<StateModelModifier> StateModel::createModificationModifier (const ModificationBinding& binding)
{
    return std::make_unique<StateModelModificationModifier<StateModelModifier, StateModel>> (*this, binding);
}

void StateModel::visitTree (StateModelVisitor& visitor, const juce::String& memberName)
{
    if (visitor.enter (*this, memberName))
        visitChildren (visitor);

    // Runs even when enter returned false, so each enter gets its matching leave; a refusal skips
    // only the children.
    visitor.leave (*this, memberName);
}

bool StateModel::callListeners (const StateUpdateContext& context)
{
    return callListenersWith ([this, &context] (StateModelListener& listener)
    {
        const StateUpdateContext copy = context;
        listener.stateChanged (copy, *this);
    });
}
