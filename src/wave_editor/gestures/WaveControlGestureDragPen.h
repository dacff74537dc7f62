#pragma once

#include "wave_editor/gestures/WaveControlGesture.h"

// A press while a pen is chosen: the pen jumps to the press, dragging
// stretches it, and the release writes it into the wave (a short click
// stamps it at its previous size) and moves it on past its end. Message
// thread.
class WaveControlGestureDragPen : public WaveControlGesture
{
public:
    static constexpr int clickMs = 100;

    WaveControlGestureDragPen (const WaveControlGestureContext& context, const juce::MouseEvent& press);

    bool isPen() const override { return true; }
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    float widthAtPress = 0.0f, heightAtPress = 0.0f;
};
