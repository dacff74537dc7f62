/*
 * Turns a press or a release into a click, depending on clickOnMouseDown. The base class handles
 * the event first, then click runs the clicked hook and after it the onClick callback. A safe
 * pointer is checked between these steps, since any of them may delete the control.
 */
#include "ui/controls/click/ClickControl.h"

#include "ui/controls/MouseStateHandler.h"

ClickControl::ClickControl (const ServiceProvider& provider, ValueAdapterCarrier value, std::unique_ptr<ControlLayout> layout)
    : CompositeControl (provider, std::move (value), std::move (layout))
{
}

void ClickControl::clicked (juce::ModifierKeys) {}

void ClickControl::click (juce::ModifierKeys modifiers)
{
    if (! isEnabled() || (getParentComponent() != nullptr && ! getParentComponent()->isEnabled()))
        return;
    juce::Component::SafePointer<ClickControl> self (this);
    clicked (modifiers);
    if (self == nullptr || ! onClick)
        return;
    // A copy: the callback may replace itself or delete the control.
    auto callback = onClick;
    callback (modifiers);
}

void ClickControl::mouseDown (const juce::MouseEvent& event)
{
    juce::Component::SafePointer<ClickControl> self (this);
    CompositeControl::mouseDown (event);
    if (self != nullptr && clickOnMouseDown && ! isCtrlAlt (event.mods))
        click (event.mods);
}

void ClickControl::mouseUp (const juce::MouseEvent& event)
{
    juce::Component::SafePointer<ClickControl> self (this);
    CompositeControl::mouseUp (event);
    // Requiring the over state drops a release outside the control, which reads as away.
    if (self != nullptr && ! clickOnMouseDown && mouseState() == MouseState::over && ! isCtrlAlt (event.mods))
        click (event.mods);
}
