#pragma once

#include "wave_editor/gestures/WaveControlGesture.h"

// The gesture between presses: a click on empty ground inserts a point
// (hard, soft with Ctrl) and a double click on a point deletes it. A press
// held long enough, or dragged far enough, becomes a rubber band instead.
// Message thread.
class WaveControlDefaultGesture : public WaveControlGesture
{
public:
    using WaveControlGesture::WaveControlGesture;

    static constexpr int doubleClickAfterCreateMs = 400;

    bool isDefault() const override { return true; }
    bool mayStartSelection (const juce::MouseEvent&) const override { return true; }
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
};
