#pragma once

#include "wave_editor/gestures/WaveControlGesture.h"

// Dragging the points controller's hovered point: the point follows the
// pointer (on the grid when snapping), stops at a neighbour until the pointer
// is 50 pixels past it and then jumps to the neighbour's other side, and the
// pointer is kept within 50 pixels of the curve area sideways and 1 pixel
// above and below. The whole drag is one transaction. Message thread.
class WaveControlGestureDragPointBase : public WaveControlGesture
{
public:
    // Opens the transaction.
    explicit WaveControlGestureDragPointBase (const WaveControlGestureContext& context);
    // Closes it.
    ~WaveControlGestureDragPointBase() override;

    static constexpr int settleEvents = 8;

    bool highlightsActivePoint() const override { return true; }
    bool showsCrosshairs() const override { return true; }
    void mouseDrag (const juce::MouseEvent& event) override;

    juce::Point<int> offset;
    int settleCount = 0;
};
