#pragma once

#include "wave_editor/gestures/WaveControlGestureDragPointBase.h"

// A press on the insert preview: the point is inserted at once (soft, hard
// with Ctrl) and then dragged like an existing one. Message thread.
class WaveControlGestureDragNewPoint : public WaveControlGestureDragPointBase
{
public:
    WaveControlGestureDragNewPoint (const WaveControlGestureContext& context, const juce::MouseEvent& press);

    void mouseUp (const juce::MouseEvent& event) override;
};
