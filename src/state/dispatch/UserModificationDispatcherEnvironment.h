#pragma once

#include "state/dispatch/StateModelModifierEnvironment.h"
#include "state/dispatch/UserModificationDispatcher.h"
#include "state/describe/VariableDescriptor.h"

// Binds the message-side copy of the document to its
// UserModificationDispatcher: every logging root gets data of its own, with
// an undo log when it declares a depth; other nodes share their parent's.
// Changes mark the document dirty unless the node or one of its ancestors is
// a transient or no-dirty member. Owns the dispatcher (shared with the
// installed modifiers). Message thread, during set-up.
class UserModificationDispatcherEnvironment : public StateModelModifierEnvironment
{
public:
    UserModificationDispatcherEnvironment (StateModelTreeTargetProvider& targets, std::shared_ptr<UserModificationDispatcher> dispatcherToUse)
        : StateModelModifierEnvironment (ZoneContext::messageZone), targetProvider (targets), dispatcher (std::move (dispatcherToUse))
    {
    }

    std::unique_ptr<StateModelModifier> createModifier (StateModel& model, Context& context) override
    {
        std::shared_ptr<StateModelModifier::Data> data;
        bool undoable = false;
        auto* parent = context.getParent();

        if (accepts (model))
        {
            auto* root = asLoggingRoot (model);
            const auto depth = isListed (model) ? StateModelTreeLoggingRootBase::unlimitedLogDepth
                                                : (root != nullptr ? root->getLogDepth() : 0);
            auto created = std::make_shared<UserModificationDispatcher::Data> (*dispatcher, model, depth, targetProvider);
            undoable = created->log != nullptr;
            data = std::move (created);
        }
        else if (parent != nullptr)
        {
            data = parent->getModifier()->getDataShared();
            auto* carrier = dynamic_cast<StateModelModificationLogCarrier*> (data.get());
            undoable = carrier != nullptr && carrier->getModificationLog() != nullptr;
        }

        return model.createModificationModifier ({ dispatcher, std::move (data), undoable, marksDirty (parent, context.getMember()) });
    }

    UserModificationDispatcher& getDispatcher() const { return *dispatcher; }

private:
    // Below a member that does not mark dirty nothing does, array elements
    // (which have no member of their own) included.
    static bool marksDirty (StateModel* parent, const VariableDescriptor* member)
    {
        if (parent == nullptr)
            return true;

        if (! parent->getModifier()->marksDirty())
            return false;

        return member == nullptr || ! (member->isTransient() || member->hasFlag (NoDirtyFlag::getInstance()));
    }

    StateModelTreeTargetProvider& targetProvider;
    std::shared_ptr<UserModificationDispatcher> dispatcher;
};
