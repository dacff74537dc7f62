/*
 * Tracks the text region under the pointer in two steps and passes clicks on it to the handler.
 * mouseMove records the handler's answer in underPointer, and setControlState alone copies it to
 * active, the value that the linked text, the cursor and clicked() use. Without a handler no
 * region is looked up and a click does nothing more.
 */
#include "ui/text/RegionClickControl.h"

RegionClickControl::RegionClickControl (const ServiceProvider& provider, ValueAdapterCarrier value)
    : CompositeControl (provider, std::move (value))
{
}

RegionClickControl::~RegionClickControl() = default;

void RegionClickControl::setHandler (std::unique_ptr<RegionClickHandler> newHandler)
{
    handler = std::move (newHandler);
    if (handler != nullptr)
    {
        // The control is set first because LinkRegionClickHandler::updateCursor does nothing until
        // it has one.
        handler->setControl (this);
        handler->updateCursor (active, controlState());
    }
}

void RegionClickControl::setControlState (ControlState newState, ControlState currentState)
{
    // NORMAL and ON: the pointer is not over the control.
    if (newState == ControlState::NORMAL || newState == ControlState::ON)
        underPointer.reset();

    const auto previous = active;
    active = underPointer;

    // When the pointer goes from region 0 to region 1 in an unchanged state, the base class is not
    // called, so stateChanged() is raised here to announce the new region.
    if (newState != currentState)
        CompositeControl::setControlState (newState, currentState);
    else if (active != previous)
        stateChanged();

    if (handler != nullptr)
        handler->updateCursor (active, newState);
}

void RegionClickControl::mouseMove (const juce::MouseEvent& event)
{
    CompositeControl::mouseMove (event);
    if (handler == nullptr)
        return;
    underPointer = handler->getRegionAt (event.getEventRelativeTo (this).getPosition());
    updateState();
}

void RegionClickControl::mouseUp (const juce::MouseEvent& event)
{
    // The click goes first, while the region under the pointer is still the
    // active one; the release may move the state on afterwards.
    const juce::Component::SafePointer<RegionClickControl> alive (this);
    // clicked() is virtual and runs the handler, which may delete this control, so alive is tested
    // before the base class is called.
    if (event.mouseWasClicked() && isEnabled() && getLocalBounds().contains (event.getEventRelativeTo (this).getPosition()))
        clicked();
    if (alive != nullptr)
        CompositeControl::mouseUp (event);
}

void RegionClickControl::clicked()
{
    if (active.has_value() && handler != nullptr)
        handler->regionClicked (*active);
}
