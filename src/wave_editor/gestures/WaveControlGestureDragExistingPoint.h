#pragma once

#include "wave_editor/gestures/WaveControlGestureDragPointBase.h"

// A press on a point: dragging moves it; a click (at most 2 pixels, under
// 400 ms, one click) schedules a change of its hardness: 1 and 3 toggle, 2
// with Shift, Ctrl or Alt. Message thread.
class WaveControlGestureDragExistingPoint : public WaveControlGestureDragPointBase
{
public:
    static constexpr int clickMs = 400;

    WaveControlGestureDragExistingPoint (const WaveControlGestureContext& context, const juce::MouseEvent& press);

    void mouseUp (const juce::MouseEvent& event) override;
};
