#pragma once

#include "ui/controls/ControlState.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ControlElement;

// Tracks whether the pointer is over and pressed on its control, and tells
// the control when the resulting mouse state changes. Owned by the control,
// which passes its mouse events on; every update first checks that the
// control still exists. Whether the pointer is over the control is asked of
// the editor's DmMouse (MouseUtil::mouseFor). Message thread.
class MouseStateHandler : public juce::MouseListener
{
public:
    explicit MouseStateHandler (ControlElement& control);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    virtual MouseState currentState() const { return mouseState; }

    // Recomputes the mouse state; tells the control when it changed.
    virtual void update();

    // Re-reads "over" from where the main pointer is now (after the program
    // moved it), then updates.
    void refreshOver();

    // Track the mouse while the control is disabled.
    void setReactsWhenDisabled (bool shouldReact) { reactsWhenDisabled = shouldReact; }
    // Keep "over" set during a drag wherever the pointer goes.
    void setKeepOverWhileDragging (bool shouldKeep) { keepOverWhileDragging = shouldKeep; }

    bool isOver() const { return over; }
    bool isDown() const { return down; }

private:
    bool hits (const juce::MouseEvent& event) const;
    bool containsLocalPoint (juce::Point<int> local) const;

    ControlElement& control;
    juce::Component::SafePointer<juce::Component> alive;
    bool reactsWhenDisabled = false;
    bool keepOverWhileDragging = false;
    bool over = false;
    bool down = false;
    MouseState mouseState = MouseState::away;
};
