#pragma once

#include "wave_editor/gestures/WaveControlGesture.h"

// The rubber band: dragging sizes the new selection (clamped to the control,
// grown by half the padding on each side), releasing turns it into the
// wave's selection record. Message thread.
class WaveControlGestureCreateSelection : public WaveControlGesture
{
public:
    WaveControlGestureCreateSelection (const WaveControlGestureContext& context, const StateModelModification* cancelMarker);

    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    const StateModelModification* cancelMarker = nullptr;
};
