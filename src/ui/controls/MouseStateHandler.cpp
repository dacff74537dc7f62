/*
 * Reduces mouse events to one of three mouse states. The events set the over and down flags, and
 * update weighs them against the control's enablement, visibility and modal blocking, calling the
 * control only when the result differs from the last one.
 */
#include "ui/controls/MouseStateHandler.h"

#include "ui/controls/ControlElement.h"
#include "ui/services/DmMouse.h"
#include "ui/services/MouseUtil.h"

MouseStateHandler::MouseStateHandler (ControlElement& controlToTrack) : control (controlToTrack), alive (&controlToTrack)
{
}

void MouseStateHandler::mouseEnter (const juce::MouseEvent&)
{
    over = true;
    update();
}

void MouseStateHandler::mouseExit (const juce::MouseEvent&)
{
    over = false;
    update();
}

void MouseStateHandler::mouseDown (const juce::MouseEvent&)
{
    down = true;
    update();
}

void MouseStateHandler::mouseDrag (const juce::MouseEvent& e)
{
    over = keepOverWhileDragging || hits (e);
    down = true;
    update();
}

void MouseStateHandler::mouseUp (const juce::MouseEvent& e)
{
    // Tested afresh even when a drag kept the flag set, so a release outside the control ends in
    // the away state.
    over = hits (e);
    down = false;
    update();
}

bool MouseStateHandler::containsLocalPoint (juce::Point<int> local) const
{
    // The false argument makes a point that lies over a child component count as outside.
    return control.getLocalBounds().contains (local) && control.reallyContains (local, false);
}

bool MouseStateHandler::hits (const juce::MouseEvent& e) const
{
    if (alive == nullptr)
        return false;

    if (e.source.isMouse())
        return MouseUtil::mouseFor (control).isPointerOver (control);

    return containsLocalPoint (e.getEventRelativeTo (&control).position.roundToInt());
}

void MouseStateHandler::refreshOver()
{
    if (alive == nullptr)
        return;

    auto& pointer = MouseUtil::mouseFor (control);
    if (juce::Desktop::getInstance().getMainMouseSource().isMouse())
    {
        over = pointer.isPointerOver (control);
    }
    else
    {
        auto position = pointer.getScreenPosition();
        const auto scale = juce::Desktop::getInstance().getGlobalScaleFactor();
        // Brings the position into the scaled coordinates that getLocalPoint expects: at a scale
        // of 2, (300, 200) becomes (150, 100).
        if (scale != 1.0f)
            position /= scale;
        over = containsLocalPoint (control.getLocalPoint (nullptr, position).roundToInt());
    }
    update();
}

void MouseStateHandler::update()
{
    if (alive == nullptr)
        return;

    MouseState newState = MouseState::away;
    const bool blocked = (! control.isEnabled() && ! reactsWhenDisabled) || ! control.isVisible()
                         || control.isCurrentlyBlockedByAnotherModalComponent() || ! over;
    // Down alone is not enough: a press dragged off the control reads as away, and as pressed
    // again once it returns.
    if (! blocked)
        newState = down ? MouseState::pressed : MouseState::over;

    if (newState == mouseState)
        return;

    // Stored first, since the control reads currentState while it handles the call.
    mouseState = newState;
    control.mouseStateChanged(); // may delete the control, and this handler with it
}
