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

template <typename Edit>
auto WaveStateModelModificationModifier::editOnClone (const StateUpdateContext& context, Edit&& edit)
{
    auto clone = model.cloneWithData (model.getData());
    auto& direct = static_cast<WaveStateModelModifier&> (clone->getDirectModifier());

    if constexpr (std::is_void_v<decltype (edit (direct))>)
    {
        edit (direct);
        handOn (context, std::move (clone));
    }
    else
    {
        auto result = edit (direct);
        handOn (context, std::move (clone));
        return result;
    }
}

void WaveStateModelModificationModifier::setSelection (const WaveSelectionData* selection, const StateUpdateContext& context)
{
    editOnClone (context, [&] (WaveStateModelModifier& m) { m.setSelection (selection, {}); });
}

WaveStateModelModifier::PointPtr WaveStateModelModificationModifier::changePoint (const WavePoint* point, const WavePoint& value,
                                                                                 const StateUpdateContext& context)
{
    return editOnClone (context, [&] (WaveStateModelModifier& m) { return m.changePoint (point, value, {}); });
}

WaveStateModelModifier::PointList WaveStateModelModificationModifier::changePoints (const std::vector<const WavePoint*>& points,
                                                                                   const std::vector<WavePoint>& values,
                                                                                   const StateUpdateContext& context)
{
    return editOnClone (context, [&] (WaveStateModelModifier& m) { return m.changePoints (points, values, {}); });
}

WaveStateModelModifier::PointPtr WaveStateModelModificationModifier::insertPoint (const WavePoint* before, const WavePoint& value,
                                                                                 const StateUpdateContext& context)
{
    return editOnClone (context, [&] (WaveStateModelModifier& m) { return m.insertPoint (before, value, {}); });
}

WaveStateModelModifier::PointPtr WaveStateModelModificationModifier::addPoint (const WavePoint& value, const StateUpdateContext& context)
{
    return editOnClone (context, [&] (WaveStateModelModifier& m) { return m.addPoint (value, {}); });
}

void WaveStateModelModificationModifier::removePoint (const WavePoint* point, const StateUpdateContext& context)
{
    editOnClone (context, [&] (WaveStateModelModifier& m) { m.removePoint (point, {}); });
}

void WaveStateModelModificationModifier::sortPoints (const Comparator& comesBefore, const StateUpdateContext& context)
{
    editOnClone (context, [&] (WaveStateModelModifier& m) { m.sortPoints (comesBefore, {}); });
}

void WaveStateModelModificationModifier::removeAllPoints (const StateUpdateContext& context)
{
    // A stored selection alone starts no modification.
    if (model.getPoints().empty())
        return;

    handOn (context, model.createEmpty());
}
