#pragma once

#include "wave_editor/gestures/WaveControlGesture.h"

// A left press outside a shown selection: it clears the selection (one undo
// step) and remembers that step, so that a rubber band drawn by the same
// press can take the step back and leave one step for the whole press.
// Message thread.
class WaveControlGestureSelectionCancelled : public WaveControlGesture
{
public:
    explicit WaveControlGestureSelectionCancelled (const WaveControlGestureContext& context);

    bool mayStartSelection (const juce::MouseEvent&) const override { return true; }
    // The clear step while it is still the most recently performed one.
    const StateModelModification* logMarker (const juce::MouseEvent&) const override;

    const StateModelModification* cancelMarker = nullptr;
};
