#include "wave_editor/edit/WaveEdit.h"

namespace
{
// Unchanged when the scratch wave still shares the live data, or holds the
// same point objects in the same order and the same selection object.
bool isUnchanged (const WaveStateModel& live, const WaveStateModel& scratch)
{
    const auto& liveData = live.getData();
    const auto& scratchData = scratch.getData();

    if (liveData == scratchData)
        return true;

    return liveData->points == scratchData->points && liveData->selection == scratchData->selection;
}

void runAndCommit (WaveStateModel& wave, WaveStateModel& scratch, const WaveEditFunction& edit)
{
    edit (scratch);

    if (! isUnchanged (wave, scratch))
        wave.getModifier()->assignFrom (scratch, {});
}
} // namespace

void modifyWave (WaveStateModel& wave, const WaveEditFunction& edit)
{
    WaveStateModel scratch;
    scratch.getDirectModifier().assignFrom (wave, {});
    runAndCommit (wave, scratch, edit);
}

void replaceWave (WaveStateModel& wave, const WaveEditFunction& edit)
{
    WaveStateModel scratch;
    runAndCommit (wave, scratch, edit);
}

StateModelModificationLog* findModificationLog (WaveStateModel& wave)
{
    auto* carrier = dynamic_cast<StateModelModificationLogCarrier*> (wave.getModifier()->getData());
    return carrier != nullptr ? carrier->getModificationLog() : nullptr;
}
