/*
 * Steps a value by one index per click and keeps the control enabled only while a step in its
 * direction is possible. A change of direction, wrap, limits, linked element or value leads to
 * updateEnablement, which acts only without wrap.
 */
#include "ui/controls/click/FlipControl.h"

#include "state/model/ValueAdapter.h"

FlipControl::FlipControl (const ServiceProvider& provider, ValueAdapterCarrier carrier)
    : ClickControl (provider, std::move (carrier))
{
    setReflectsOn (true);
    updateState();
    updateEnablement();
}

void FlipControl::setDirection (int newDirection)
{
    direction = newDirection;
    updateEnablement();
}

void FlipControl::setWrap (bool shouldWrap)
{
    wrap = shouldWrap;
    updateEnablement();
}

void FlipControl::setLimits (int low, int high)
{
    lowLimit = low;
    highLimit = high;
    useLimits = true;
    updateEnablement();
}

void FlipControl::setLinkedElement (ControlElement* control)
{
    ClickControl::setLinkedElement (control);
    updateEnablement();
}

void FlipControl::valueChanged (ValueAdapter& adapter, StateUpdateContext context)
{
    // The base reaction may delete this control, so the members are touched again only if it still
    // exists.
    juce::Component::SafePointer<FlipControl> self (this);
    ClickControl::valueChanged (adapter, context);
    if (self != nullptr)
        updateEnablement();
}

void FlipControl::clicked (juce::ModifierKeys)
{
    if (auto* adapter = valueAdapter())
        adapter->setIndex (direction == 0 ? adapter->getNextIndex() : adapter->getPreviousIndex(), {});
}

void FlipControl::updateEnablement()
{
    if (wrap)
        return;
    auto* adapter = valueAdapter();
    if (adapter == nullptr)
        return;
    const int index = adapter->getIndex();
    // The high limit is exclusive and the low one inclusive: with limits 2 and 5, forward stops at
    // index 4 and backward at 2.
    if (direction == 0)
        setEnabled (index < (useLimits ? highLimit : adapter->getNumSteps()) - 1);
    else
        setEnabled (index > (useLimits ? lowLimit : 0));
}
