/*
 * Turns each change to an attached wave into a request to the receiver and leaves the wave itself
 * untouched. Point edits run on a clone and go out through handOn as a finished wave; whole-wave
 * assignments go out through change as a payload, which createModification can turn into the same
 * kind of full modification.
 */
#include "plugin_state/wave/WaveStateModelModificationModifier.h"

#include "state/modify/FullStateModelModification.h"

void WaveStateModelModificationModifier::assignFrom (const StateModel& source, const StateUpdateContext& context)
{
    if (auto* wave = dynamic_cast<const WaveStateModel*> (&source))
        getReceiver().change (model.resolveContext (context), *this,
                              ModificationPayload (std::shared_ptr<const Deletable> (wave->getData())));
}

void WaveStateModelModificationModifier::apply (const ModificationPayload& payload, const StateUpdateContext& context)
{
    getReceiver().change (context, *this, payload);
}

std::shared_ptr<StateModelModification> WaveStateModelModificationModifier::createModification (const ModificationPayload& payload)
{
    // A payload without a shared object, or with one that is not wave data, gives no modification.
    // The clone is made by a virtual call, so it keeps the class of this wave.
    if (auto* shared = payload.getSharedObject())
        if (auto data = std::dynamic_pointer_cast<const WaveStateModel::Data> (*shared))
            return std::make_shared<FullStateModelModification> (model.getId(), model.cloneWithData (std::move (data)));

    return {};
}

std::shared_ptr<StateModelModification> WaveStateModelModificationModifier::createFullModification()
{
    return FullStateModelModification::of (model.getId(), model);
}

void WaveStateModelModificationModifier::handOn (const StateUpdateContext& context, std::unique_ptr<WaveStateModel> result)
{
    auto forward = std::make_shared<FullStateModelModification> (model.getId(), std::move (result));
    getReceiver().modify (model.resolveContext (context), *this, forward, currentState());
}

void WaveStateModelModificationModifier::makeEdit (const StateUpdateContext& context, const Edit& edit)
{
    // The clone starts with the very same point objects, so addresses passed in by the caller can
    // be found in it. The edit replaces only the clone's data.
    auto clone = model.cloneWithData (model.getData());
    edit (*clone);
    handOn (context, std::move (clone));
}

void WaveStateModelModificationModifier::removeAllPoints (const StateUpdateContext& context)
{
    // A stored selection alone starts no modification.
    if (model.getPoints().empty())
        return;

    handOn (context, model.createEmpty());
}
