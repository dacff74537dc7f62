#pragma once

#include "ui/controls/move/MouseMovable.h"

#include <functional>
#include <memory>

class ControlElement;
class StateListener;

// Binds a MouseMovable to a control's value adapter: the movable starts at
// the adapter's value, follows outside changes (not the gesture markers), and
// writes every gesture value through the adapter inside a change gesture.
// Inverted, the movable works on 1 minus the control's value. Gesture
// callbacks receive the pointer position in control coordinates and the
// movable's value. Owned by its control; message thread.
class MoveControlBase : public MouseMovable
{
public:
    using GestureCallback = std::function<void (juce::Point<int>, float)>;
    using ReappearCallback = std::function<bool (juce::Point<int>&, float)>;

    MoveControlBase (const ServiceProvider& provider, ControlElement& control);
    ~MoveControlBase() override;

    void setValue (float x) override;
    float getValue() const override;
    void setDefault (float x) override;
    void gestureStarted() override;
    void valueChanged() override;
    void gestureEnded() override;
    void adjustReappearPosition (juce::Point<float>& screenPoint) override;

    // Posts a hover refresh of the control, whose pointer the program moved.
    virtual void warpMouseStateCorrection();

    // The value and the default held here are the control's mirrored while
    // inverted, so switching mirrors both at once.
    void setInverted (bool shouldInvert)
    {
        if (shouldInvert != inverted)
        {
            value = 1.0f - value;
            defaultValue = 1.0f - defaultValue;
        }
        inverted = shouldInvert;
    }
    bool isInverted() const { return inverted; }

    GestureCallback gestureStartCallback;
    GestureCallback gestureEndCallback;
    ReappearCallback reappearCallback;

    // The movable's own value (1 minus the control's when inverted).
    float internalValue() const { return value; }

private:
    juce::Point<int> pointerInControl() const;

    ControlElement& controlElement;
    DmMouse& pointer;
    std::unique_ptr<StateListener> adapterListener;
    bool inverted = false;
};
