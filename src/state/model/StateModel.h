#pragma once

#include "framework/services/Deletable.h"
#include "state/model/AbstractBroadcaster.h"
#include "state/dispatch/ModificationBinding.h"
#include "state/model/StateListener.h"
#include "state/model/StateModelIdRange.h"
#include "state/model/StateModelListener.h"
#include "state/modify/StateModelModifier.h"
#include "state/model/StateModelVisitor.h"

#include <cstdint>
#include <memory>

class TypeDescriptor;

// An observable node of a state tree. It carries its id in the tree (its
// pre-order position, -1 until the tree is attached) and is changed only
// through its current modifier: its own direct modifier, or a modification
// modifier that an environment installed and the node then owns. A tree
// belongs to one domain and is used on that domain's thread only.
class StateModel : public AbstractBroadcaster<StateModelListener>, public virtual Deletable
{
public:
    // A listener holding a function called with (context, changed model).
    template <typename F>
    class FunctionListener;

    StateModel() = default;
    ~StateModel() override;

    // Leaves: {id, max(id, id + 1)} with the addition wrapping.
    virtual StateModelIdRange getIdRange() const;

    StateModelModifier* getModifier() { return installedModifier != nullptr ? installedModifier.get() : &getDirectModifier(); }
    virtual StateModelModifier& getDirectModifier() = 0;

    // The modifier an environment installs for this node, bound to the
    // binding's receiver.
    virtual std::unique_ptr<StateModelModifier> createModificationModifier (const ModificationBinding& binding);

    // A new node of a matching kind holding a copy of this node's state;
    // empty where the kind cannot be created.
    virtual std::unique_ptr<StateModel> clone() const = 0;
    virtual const TypeDescriptor& getTypeDescriptor() const = 0;
    virtual void visitChildren (StateModelVisitor&) {}

    // Walks this node and its subtree in pre-order, as the environments do.
    void visitTree (StateModelVisitor& visitor, const juce::String& memberName = "state");

    // Runs the notification loop with a copy of the context for each
    // listener. False when a listener destroyed the node.
    bool callListeners (const StateUpdateContext& context);

    // The context with change kind unspecified replaced by this node's default
    // kind.
    StateUpdateContext resolveContext (StateUpdateContext context) const
    {
        if (context.changeKind == StateUpdateContext::unspecified)
            context.changeKind = defaultChangeKind;
        return context;
    }

    int32_t getId() const { return id; }
    void setId (int32_t newId) { id = newId; }
    uint8_t getDefaultChangeKind() const { return defaultChangeKind; }
    void setDefaultChangeKind (uint8_t kind) { defaultChangeKind = kind; }
    const juce::String& getName() const { return name; }
    void setName (const juce::String& newName) { name = newName; }

    // Environments: the node owns an installed modifier; restoring the
    // direct modifier deletes it.
    void installModifier (std::unique_ptr<StateModelModifier> modifier) { installedModifier = std::move (modifier); }
    void restoreDirectModifier() { installedModifier.reset(); }

private:
    int32_t id = -1;
    uint8_t defaultChangeKind = StateUpdateContext::detachedChange;
    juce::String name;
    std::unique_ptr<StateModelModifier> installedModifier;

    JUCE_DECLARE_NON_COPYABLE (StateModel)
};

template <typename F>
class StateModel::FunctionListener : public AbstractBroadcaster<StateModelListener>::Listener,
                                     public StateListener
{
public:
    FunctionListener (StateModel& modelToWatch, F functionToCall)
        : model (modelToWatch), function (std::move (functionToCall))
    {
    }

    void stateChanged (const StateUpdateContext& context, StateModel& changed) override
    {
        function (context, changed);
    }

    StateModel& getWatchedModel() const { return model; }

private:
    StateModel& model;
    F function;
};

// Wrapping id arithmetic: an id of 2147483647 gives the empty range.
inline int32_t nextStateModelId (int32_t id)
{
    return (int32_t) (uint32_t) ((uint32_t) id + 1u);
}
