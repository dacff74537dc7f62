/*
 * Shares rendered tables between copies of a wave's data instead of duplicating their samples.
 * Allocation and assignment both put storages in place through replaceStorage, which passes the
 * previous ones to the zone's disposer, and clone is an assignment into a fresh object.
 */
#include "plugin_state/render/WaveData.h"

#include "state/zones/LocalZoneContext.h"
#include "state/describe/NullDescriptor.h"

template <typename S>
void WaveData::replaceStorage (std::shared_ptr<S>& slot, std::shared_ptr<S> replacement)
{
    if (slot == replacement)
        return;

    // Moving the old storage out first keeps its reference alive through the assignment below,
    // which could otherwise free it on this thread.
    std::shared_ptr<const Deletable> old = std::move (slot);
    slot = std::move (replacement);
    getModifier()->getZoneContext().getDisposer().release (old);
}

void WaveData::allocateStorage()
{
    replaceStorage (rendered.table, std::make_shared<Table>());
    replaceStorage (rendered.segments, std::make_shared<Segments>());
}

std::unique_ptr<StateModel> WaveData::clone() const
{
    auto copy = std::make_unique<WaveData>();
    copy->directModifier.assignFrom (*this, StateUpdateContext {});
    return copy;
}

const TypeDescriptor& WaveData::getClassTypeDescriptor()
{
    static const NullDescriptor descriptor ("WaveData");
    return descriptor;
}

void DirectWaveDataModifier::assignFrom (const StateModel& source, const StateUpdateContext&)
{
    auto* other = dynamic_cast<const WaveData*> (&source);

    if (other == nullptr || other == &model)
        return;

    // A source without a table leaves this data its own storages, so that
    // the next render of a varying wave finds them and allocates nothing.
    if (other->rendered.state.hasTable)
    {
        model.replaceStorage (model.rendered.table, other->rendered.table);
        model.replaceStorage (model.rendered.segments, other->rendered.segments);
    }

    // Copied with or without tables, so the constant and the seam value match the source.
    model.rendered.state = other->rendered.state;
}
