/*
 * Applies edits to the message-side document and passes user edits on to the audio side. A change
 * comes in through modify as a ready modification or through change as a bare payload, and both
 * first answer a requested acknowledgement. If the node's Data has a log, the change runs through
 * record, otherwise it goes straight to the direct modifier. Undo steps come back through the
 * log's listener call, and skipCount tells them apart from changes that record is applying itself.
 * The edit paths end in afterChange, which sets the dirty flag on both sides.
 */
#include "state/dispatch/UserModificationDispatcher.h"

#include "state/dispatch/StateModelUpdateFactory.h"

// --- Data --------------------------------------------------------------------

UserModificationDispatcher::Data::Data (UserModificationDispatcher& owner, StateModel& root, int32_t logDepth,
                                        StateModelTreeTargetProvider& targets)
    : dispatcher (owner)
{
    // Without a log there is nothing to listen for, so log stays null and callers must test it
    // before calling record.
    if (logDepth < 1)
        return;

    root.addListener (static_cast<AbstractBroadcaster<StateModelListener>::Listener*> (this));
    log = std::make_unique<StateModelModificationLog> (logDepth, targets);
    log->addListener (static_cast<AbstractBroadcaster<LogListener>::Listener*> (this));
}

UserModificationDispatcher::Data::~Data()
{
    // The log goes first, while this listener is still whole.
    log.reset();
}

// Requires a non-null log. A null forward or an unresolved target returns before skipCount is
// raised; a raised count with no matching listener call would swallow the next undo.
void UserModificationDispatcher::Data::record (const StateUpdateContext& context,
                                               const std::shared_ptr<StateModelModification>& forward,
                                               const std::shared_ptr<StateModelModification>& inverse)
{
    auto* target = forward != nullptr ? log->getTargetProvider().getTarget (*forward) : nullptr;

    if (target == nullptr)
        return;

    // Our own listener call below is the application being recorded, not an undo.
    ++skipCount;

    // A step that could not be undone is not kept.
    if (log->enabled && log->getMaxSteps() > 0 && inverse != nullptr)
    {
        log->addStep (forward, inverse);
        log->informAndApply (context, *target, forward, false);
        log->moveForward();
        log->informListeners();
    }
    else
    {
        // Applied without a step, but still through the log, so the listener call that lowers
        // skipCount comes here too.
        log->informAndApply (context, *target, forward, false);
    }
}

void UserModificationDispatcher::Data::modificationPerformed (const StateUpdateContext& context, StateModelModifier& target,
                                                              const std::shared_ptr<StateModelModification>& modification, bool)
{
    if (skipCount > 0)
    {
        // For an edit, record raises the count from 0 to 1 and this call brings it back to 0. An
        // undo arrives with the count at 0 and passes on below.
        --skipCount;
        return;
    }

    // An undo: it travels and marks dirty like the edit it reverses.
    if (auto* remote = dispatcher.getRemoteFactory())
        if (context.changeKind == StateUpdateContext::messageChange)
            remote->postModificationUpdate (context, modification, dispatcher.ownFactory);

    dispatcher.afterChange (*target.getModel().getModifier(), context);
}

void UserModificationDispatcher::Data::stateChanged (const StateUpdateContext& context, StateModel&)
{
    // Recorded steps describe the state from before the load. The null test also covers a call
    // arriving before the constructor has made the log.
    if (context.changeKind == StateUpdateContext::loadChange && log != nullptr)
        log->clear();
}

// --- dispatcher --------------------------------------------------------------

UserModificationDispatcher::UserModificationDispatcher (Disposer& documentDisposer, SimpleStateModel<bool>* dirty,
                                                        StateModelUpdateFactory& messageFactory)
    : zoneContext (ZoneContext::messageZone, documentDisposer), dirtyFlag (dirty), ownFactory (messageFactory)
{
}

void UserModificationDispatcher::acknowledge (const StateUpdateContext& context, StateModelModifier& modifier)
{
    auto* remote = remoteFactory.load();

    // Only an audio change whose gesture asks for it is answered; the reply is an inform and
    // carries no value.
    if (remote == nullptr || context.gesture != StateUpdateContext::forwardedNeedsAcknowledgement
        || context.changeKind != StateUpdateContext::audioChange)
        return;

    auto& model = modifier.getModel();
    remote->postInform (StateUpdateContext::ofKind (model.getDefaultChangeKind(), StateUpdateContext::acknowledgement),
                        model.getId(), ownFactory);
}

bool UserModificationDispatcher::modify (const StateUpdateContext& context, StateModelModifier& modifier,
                                         const std::shared_ptr<StateModelModification>& forward,
                                         const std::shared_ptr<StateModelModification>& inverse)
{
    acknowledge (context, modifier);

    auto* data = dataOf (modifier);

    // With a log, record does the applying, so the modification must not be applied here as well.
    if (data != nullptr && data->log != nullptr)
        data->record (context, forward, inverse);
    else if (forward != nullptr)
        forward->apply (modifier.getModel().getDirectModifier(), context);

    if (auto* remote = remoteFactory.load())
        if (context.changeKind == StateUpdateContext::messageChange)
            remote->postModificationUpdate (context, forward, ownFactory);

    afterChange (modifier, context);
    return false;
}

bool UserModificationDispatcher::change (const StateUpdateContext& context, StateModelModifier& modifier,
                                         const ModificationPayload& payload)
{
    acknowledge (context, modifier);

    auto& model = modifier.getModel();

    if (auto* remote = remoteFactory.load())
        if (context.changeKind == StateUpdateContext::messageChange)
            remote->postSimpleModificationUpdate (context, payload, model.getId(), ownFactory);

    auto* data = dataOf (modifier);
    // A null forward means either no log or a payload that has no modification form; both take the
    // direct path below.
    auto forward = data != nullptr && data->log != nullptr ? modifier.createModification (payload) : nullptr;

    // Payloads without a recorded form (disposal hand-overs) apply directly.
    if (forward != nullptr)
        data->record (context, forward, modifier.createFullModification());
    else
        model.getDirectModifier().apply (payload, context);

    afterChange (modifier, context);
    return false;
}

// Changes no value, so it bypasses the log and afterChange.
void UserModificationDispatcher::inform (const StateUpdateContext& context, StateModelModifier& modifier)
{
    auto& model = modifier.getModel();

    if (auto* remote = remoteFactory.load())
        if (context.changeKind == StateUpdateContext::messageChange)
            remote->postInform (context, model.getId(), ownFactory);

    model.getDirectModifier().inform (context);
}

void UserModificationDispatcher::afterChange (StateModelModifier& modifier, const StateUpdateContext& context)
{
    // An already set flag ends this early, so a run of edits posts the flag once: the first sets
    // it and posts, the second returns here.
    if (dirtyFlag == nullptr || dirtyFlag->getValue() || ! modifier.marksDirty()
        || context.changeKind == StateUpdateContext::loadChange || (context.flags & StateUpdateContext::noDirty) != 0)
        return;

    const auto dirtyContext = StateUpdateContext::ofKind (dirtyFlag->getDefaultChangeKind());
    // The direct modifier keeps the flag out of change, and so out of the undo log and a second
    // afterChange. That path also skips the forwarding, hence the explicit post below, where 1
    // stands for true.
    static_cast<SimpleStateModelModifier<bool>&> (dirtyFlag->getDirectModifier()).set (true, dirtyContext);

    if (auto* remote = remoteFactory.load())
        remote->postSimpleModificationUpdate (dirtyContext, ModificationPayload ((int32_t) 1), dirtyFlag->getId(), ownFactory);
}
