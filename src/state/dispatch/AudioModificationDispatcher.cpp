/*
 * Runs a change to an audio-side node through fixed steps: test for refusal, forward to the other
 * side if its kind asks for it, then apply through the node's direct modifier. The two change
 * calls share the refusal and forwarding helpers, and return true when refused, false when
 * applied. Forwarding raises the root's echo counter, and inform lowers it again when the
 * acknowledgement arrives.
 */
#include "state/dispatch/AudioModificationDispatcher.h"

#include "state/modify/StateModelModification.h"
#include "state/dispatch/StateModelUpdateFactory.h"

AudioModificationDispatcher::Data::Data (StateModel& root) : model (root)
{
    root.addListener (this);
}

void AudioModificationDispatcher::Data::stateChanged (const StateUpdateContext& context, StateModel&)
{
    // An acknowledgement whose generation no longer matches is dropped unless forced, so a count
    // kept across a load could go on refusing user edits.
    if (context.changeKind == StateUpdateContext::loadChange)
        pendingEchoes = 0;
}

AudioModificationDispatcher::AudioModificationDispatcher (Disposer& documentDisposer, StateModelUpdateFactory& audioFactory)
    : zoneContext (ZoneContext::audioZone, documentDisposer), ownFactory (audioFactory)
{
}

bool AudioModificationDispatcher::refused (const StateUpdateContext& context, StateModelModifier& modifier)
{
    auto* data = dataOf (modifier);
    // After two audio changes the count is 2, so user edits are refused until both
    // acknowledgements arrive; other kinds pass, as does any change without echo data.
    return data != nullptr && data->pendingEchoes > 0 && context.changeKind == StateUpdateContext::messageChange;
}

bool AudioModificationDispatcher::forwardContext (const StateUpdateContext& context, StateModelModifier& modifier,
                                                  StateUpdateContext& forwarded)
{
    // Leaves before counting, since without a remote side no acknowledgement would come back.
    if (remoteFactory.load() == nullptr)
        return false;

    forwarded = context;

    if (context.changeKind == StateUpdateContext::hostChange)
        return true;

    // Message changes stop here, so an edit that came from the message side is not sent back to
    // it.
    if (context.changeKind != StateUpdateContext::audioChange)
        return false;

    if (auto* data = dataOf (modifier))
    {
        // Counted on the copy's way out, before the caller posts, so the acknowledgement cannot
        // arrive ahead of its count.
        ++data->pendingEchoes;
        forwarded.gesture = StateUpdateContext::forwardedNeedsAcknowledgement;
    }

    return true;
}

bool AudioModificationDispatcher::modify (const StateUpdateContext& context, StateModelModifier& modifier,
                                          const std::shared_ptr<StateModelModification>& forward,
                                          const std::shared_ptr<StateModelModification>&)
{
    if (refused (context, modifier))
        return true;

    StateUpdateContext forwarded;
    if (forwardContext (context, modifier, forwarded))
        remoteFactory.load()->postModificationUpdate (forwarded, forward, ownFactory);

    // Applied with the original context: only the forwarded copy asks for an acknowledgement.
    if (forward != nullptr)
        forward->apply (modifier.getModel().getDirectModifier(), context);

    return false;
}

bool AudioModificationDispatcher::change (const StateUpdateContext& context, StateModelModifier& modifier,
                                          const ModificationPayload& payload)
{
    if (refused (context, modifier))
        return true;

    StateUpdateContext forwarded;
    if (forwardContext (context, modifier, forwarded))
        remoteFactory.load()->postSimpleModificationUpdate (forwarded, payload, modifier.getModel().getId(), ownFactory);

    modifier.getModel().getDirectModifier().apply (payload, context);
    return false;
}

void AudioModificationDispatcher::inform (const StateUpdateContext& context, StateModelModifier& modifier)
{
    auto* remote = remoteFactory.load();

    // Informs go out with their context unchanged and are not counted as echoes.
    if (remote != nullptr && (context.changeKind == StateUpdateContext::audioChange || context.changeKind == StateUpdateContext::hostChange))
        remote->postInform (context, modifier.getModel().getId(), ownFactory);

    // An acknowledgement that a load has overtaken finds the counter at 0.
    if (auto* data = dataOf (modifier))
        if (context.gesture == StateUpdateContext::acknowledgement && context.changeKind == StateUpdateContext::messageChange
            && data->pendingEchoes > 0)
            --data->pendingEchoes;

    modifier.getModel().getDirectModifier().inform (context);
}
