/*
 * Works out which control state an element shows and repaints it when that changes. With a
 * mouse-state handler, mouse events go to the handler, which reports back through
 * mouseStateChanged; updateState then combines enablement, mouse state and isOn into one stored
 * state. Without a handler nothing is stored: state, value and mouse questions are passed to the
 * linked element, and the answers are neutral defaults when there is none.
 */
#include "ui/controls/ControlElement.h"

#include "state/model/ValueAdapter.h"
#include "ui/controls/MouseStateHandler.h"

ControlElement::ControlElement (const ServiceProvider& provider) : ConfigurableElement (provider)
{
    setVisible (true);
    setInterceptsMouseClicks (false, false);
}

ControlElement::~ControlElement() = default;

void ControlElement::setMouseStateHandler (std::unique_ptr<MouseStateHandler> handler)
{
    mouseStates = std::move (handler);
}

void ControlElement::setLinkedElement (ControlElement* control)
{
    linked = control;
    // A new link can change what isOn finds through valueAdapter, so an element with a handler
    // recomputes its state. One without a handler stores no state and only needs to show the new
    // control's.
    if (mouseStates != nullptr)
        updateState();
    else
        stateChanged();
}

ValueAdapter* ControlElement::valueAdapter() const
{
    // The link is a safe pointer, so a deleted control reads as null here and the element simply
    // has no adapter.
    auto* control = linked.getComponent();
    return control != nullptr ? control->valueAdapter() : nullptr;
}

MouseState ControlElement::mouseState() const
{
    if (mouseStates != nullptr)
        return mouseStates->currentState();
    if (auto* control = linked.getComponent())
        return control->mouseState();
    return MouseState::away;
}

bool ControlElement::isOn() const
{
    if (! reflectsOn)
        return false;
    if (mouseStates != nullptr)
    {
        // Index 0 counts as off and every other index as on. The call is virtual, so a derived
        // class that has its own adapter is asked for that one.
        auto* adapter = valueAdapter();
        return adapter != nullptr && adapter->getIndex() != 0;
    }
    if (auto* control = linked.getComponent())
        return control->isOn();
    return false;
}

ControlState ControlElement::controlState() const
{
    if (mouseStates != nullptr)
        return state;
    if (auto* control = linked.getComponent())
        return control->controlState();
    return ControlState::NORMAL;
}

void ControlElement::setControlState (ControlState newState, ControlState currentState)
{
    if (newState == currentState)
        return;
    // Stored before the notification, because overrides of stateChanged may read controlState and
    // must see the new state.
    state = newState;
    stateChanged();
}

void ControlElement::updateState()
{
    if (mouseStates == nullptr)
        return;

    // Being disabled outranks the mouse and the value. An enabled element that is on and pressed
    // gets ON_DOWN; the same element disabled gets DISABLED.
    ControlState newState = ControlState::DISABLED;
    if (isEnabled())
    {
        const bool on = isOn();
        switch (mouseState())
        {
            case MouseState::away: newState = on ? ControlState::ON : ControlState::NORMAL; break;
            case MouseState::over: newState = on ? ControlState::ON_OVER : ControlState::OVER; break;
            case MouseState::pressed: newState = on ? ControlState::ON_DOWN : ControlState::DOWN; break;
        }
    }
    setControlState (newState, state);
}

void ControlElement::mouseStateChanged()
{
    if (mouseStateCallback)
    {
        // The callback may delete this element, and the callback object with
        // it: a copy keeps what it captured alive until it returns.
        const juce::Component::SafePointer<ControlElement> alive (this);
        const auto callback = mouseStateCallback;
        callback (mouseState());
        if (alive == nullptr)
            return;
    }
    updateState();
}

void ControlElement::stateChanged()
{
    repaint();
}

void ControlElement::valueChanged (ValueAdapter&, StateUpdateContext)
{
    // Needed besides updateState, which repaints only when the control state differs: a change
    // from index 1 to 2 leaves the element ON, yet the value it shows is new.
    repaint();
    updateState();
}

void ControlElement::setMouseStateCallback (MouseStateCallback callback, bool callNow)
{
    mouseStateCallback = std::move (callback);
    if (callNow && mouseStateCallback)
        mouseStateCallback (mouseState());
}

std::optional<ControlState> ControlElement::resolveAttributeState (ControlState s, const StateChecker& checker)
{
    for (;;)
    {
        if (checker (s))
            return s;
        // With a style that holds only the NORMAL attribute, ON_DOWN is tried first, then ON_OVER,
        // ON and NORMAL. NORMAL falls back to itself, which is how the loop recognises the end of
        // the chain.
        const auto next = fallbackOf (s);
        if (next == s)
            return std::nullopt;
        s = next;
    }
}

void ControlElement::mouseEnter (const juce::MouseEvent& e)
{
    if (mouseStates != nullptr)
        mouseStates->mouseEnter (e);
}

void ControlElement::mouseExit (const juce::MouseEvent& e)
{
    if (mouseStates != nullptr)
        mouseStates->mouseExit (e);
}

void ControlElement::mouseDown (const juce::MouseEvent& e)
{
    if (mouseStates != nullptr)
        mouseStates->mouseDown (e);
}

void ControlElement::mouseDrag (const juce::MouseEvent& e)
{
    if (mouseStates != nullptr)
        mouseStates->mouseDrag (e);
}

void ControlElement::mouseUp (const juce::MouseEvent& e)
{
    if (mouseStates != nullptr)
        mouseStates->mouseUp (e);
}

void ControlElement::enablementChanged()
{
    updateState();
}

void ControlElement::restyle()
{
    repaint();
}
