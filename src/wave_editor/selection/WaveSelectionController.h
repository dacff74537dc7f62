#pragma once

#include "state/model/BoolState.h"
#include "wave_editor/selection/WaveSelection.h"

#include <memory>

class StateModelModification;

// Owns the wave control's one selection and the state that says whether a
// selection is active. It creates the selection for a rubber band or for
// "Select all points", clears the wave's selection record, and keeps the
// component in step with the record whenever the wave changes (the wave
// control calls syncWithModel). A member of the wave control; message thread.
class WaveSelectionController
{
public:
    explicit WaveSelectionController (const WaveSelection::Config& config);
    ~WaveSelectionController();

    WaveSelectionController (const WaveSelectionController&) = delete;
    WaveSelectionController& operator= (const WaveSelectionController&) = delete;

    // A new selection becomes the owned one; then the previous one goes.
    WaveSelection& createSelection();
    // "PADDING" of the selection style, 3 without one.
    int padding() const;

    void selectAll();
    // Sets the wave's record to none; the component follows through
    // syncWithModel when the wave reports the change.
    void clearSelection();
    void syncWithModel();
    void destroySelection();

    WaveSelection* getSelection() const { return selection.get(); }

    // The before-modification of the wave's most recently performed undo
    // step (compared by identity only); null without a log or a step.
    static const StateModelModification* lastDoneInverse (WaveStateModel& wave);

    const WaveSelection::Config& config;
    BoolState active { false };

private:
    std::unique_ptr<WaveSelection> selection;
};
