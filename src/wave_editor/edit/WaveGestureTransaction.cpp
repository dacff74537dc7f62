/*
 * Keeps the undo log silent between begin and end, then compares the wave with the copy taken at
 * the start to decide whether one full before/after step is added.
 */
#include "wave_editor/edit/WaveGestureTransaction.h"

#include "state/modify/FullStateModelModification.h"
#include "wave_editor/edit/WaveEdit.h"

void WaveGestureTransaction::begin()
{
    auto copy = std::make_unique<WaveStateModel>();
    copy->getDirectModifier().assignFrom (wave, {});
    snapshot = std::move (copy);
    open = true;

    if (auto* log = findModificationLog (wave))
    {
        log->enabled = false;
        log->pending = true;
    }
}

void WaveGestureTransaction::end()
{
    open = false;
    auto* log = findModificationLog (wave);

    // The pending flag set by begin() also guards against a second end(): the first clears it, so
    // the next returns here and adds nothing.
    if (log == nullptr || ! log->pending)
        return;

    if (snapshot == nullptr || wave.equals (*snapshot))
    {
        log->pending = false;
        log->enabled = true;
        return;
    }

    auto before = FullStateModelModification::of (wave.getId(), *snapshot);
    auto after = FullStateModelModification::of (wave.getId(), wave);
    log->pending = false;
    log->addStep (std::move (after), std::move (before));
    log->moveForward();
    log->informListeners();
    log->enabled = true;
}
