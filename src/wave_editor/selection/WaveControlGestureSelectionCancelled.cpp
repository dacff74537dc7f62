/*
 * Clears the selection on construction and keeps the inverse of that step as a marker, which
 * logMarker returns only while it is still the latest one.
 */
#include "wave_editor/selection/WaveControlGestureSelectionCancelled.h"

#include "wave_editor/selection/WaveSelectionController.h"

WaveControlGestureSelectionCancelled::WaveControlGestureSelectionCancelled (const WaveControlGestureContext& contextToUse)
    : WaveControlGesture (contextToUse)
{
    // Must come first, since the marker is read after this step.
    context.selection.clearSelection();
    cancelMarker = WaveSelectionController::lastDoneInverse (context.wave);
}

const StateModelModification* WaveControlGestureSelectionCancelled::logMarker (const juce::MouseEvent&) const
{
    if (cancelMarker == nullptr || WaveSelectionController::lastDoneInverse (context.wave) != cancelMarker)
        return nullptr;
    return cancelMarker;
}
