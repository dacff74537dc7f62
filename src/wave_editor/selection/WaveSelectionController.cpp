/*
 * Keeps at most one selection component in step with the wave's selection record. Clearing only
 * edits the wave; syncWithModel then creates, updates or deletes the component to match the
 * record. Selecting all starts from a fresh component instead, which is handed `active` and writes
 * the record itself.
 */
#include "wave_editor/selection/WaveSelectionController.h"

#include "plugin_state/wave/WaveStateModel.h"
#include "wave_editor/edit/WaveEdit.h"

// The config is held by reference, so it has to outlive the controller.
WaveSelectionController::WaveSelectionController (const WaveSelection::Config& configToUse) : config (configToUse)
{
}

WaveSelectionController::~WaveSelectionController() { selection.reset(); }

WaveSelection& WaveSelectionController::createSelection()
{
    // The old selection stays alive until the new one is installed, so getSelection() already
    // returns the new one while the old destructor runs.
    auto previous = std::move (selection);
    selection = std::make_unique<WaveSelection> (*this, config);
    previous.reset();
    return *selection;
}

int WaveSelectionController::padding() const
{
    const auto* v = config.style.find (WaveSelectionAttributes::PADDING);
    return v != nullptr ? *v : WaveSelection::defaultPadding;
}

void WaveSelectionController::selectAll()
{
    if (config.wave.getNumPoints() < 2)
        return;

    createSelection().activateForModel (active, false, false, nullptr);
}

void WaveSelectionController::clearSelection()
{
    if (selection == nullptr)
        return;

    modifyWave (config.wave, [] (WaveStateModel& scratch) { scratch.getWaveModifier().setSelection (nullptr, {}); });
}

void WaveSelectionController::syncWithModel()
{
    const auto* record = config.wave.getSelection();

    if (selection != nullptr && record != nullptr)
        selection->update (*record);
    else if (selection != nullptr)
        destroySelection();
    else if (record != nullptr)
        createSelection().update (*record);
}

void WaveSelectionController::destroySelection()
{
    active.getSimpleModifier().set (false, {});
    selection.reset();
}

const StateModelModification* WaveSelectionController::lastDoneInverse (WaveStateModel& wave)
{
    auto* log = findModificationLog (wave);
    const auto* step = log != nullptr ? log->getLastDoneStep() : nullptr;
    // The step keeps ownership of this pointer.
    return step != nullptr ? step->inverse.get() : nullptr;
}
