/*
 * Ties a control to its value and its mouse handling. A listener on the adapter leads to
 * valueChanged, which lets the base class refresh the state before the value callback runs, so the
 * callback sees the control already up to date.
 */
#include "ui/controls/ReactiveControl.h"

#include "ui/controls/MouseStateHandler.h"
#include "ui/tips/TipClient.h"

ReactiveControl::ReactiveControl (const ServiceProvider& provider, ValueAdapterCarrier valueToTake)
    : ControlElement (provider), value (std::move (valueToTake))
{
    if (value.adapter != nullptr)
        valueListener = value.adapter->createValueAdapterListener (false, [this] (ValueAdapter& adapter, StateUpdateContext context)
        {
            valueChanged (adapter, context);
        });

    // The handler has to be in place before updateState, which returns at once without one.
    setMouseStateHandler (std::make_unique<MouseStateHandler> (*this));
    setInterceptsMouseClicks (true, true);
    updateState();
}

ReactiveControl::~ReactiveControl()
{
    valueChangedCallback = nullptr;
    hitPath.reset();
    tip.reset();
    // The listener goes before the adapter it listens to, because release deletes an owned
    // adapter.
    valueListener.reset();
    value.release();
}

void ReactiveControl::setTip (const juce::String& text)
{
    if (tip == nullptr)
        tip = std::make_unique<TipClient> (getServiceProvider(), *this);
    tip->setText (text);
}

ValueAdapter* ReactiveControl::valueAdapter() const
{
    // The control's own adapter takes precedence; only without one is the linked element's used.
    return value.adapter != nullptr ? value.adapter : ControlElement::valueAdapter();
}

void ReactiveControl::valueChanged (ValueAdapter& adapter, StateUpdateContext context)
{
    const juce::Component::SafePointer<ReactiveControl> alive (this);
    ControlElement::valueChanged (adapter, context);
    if (alive != nullptr && valueChangedCallback)
    {
        // A copy: the callback may delete the control, and itself with it.
        const auto callback = valueChangedCallback;
        callback (adapter, context);
    }
}

void ReactiveControl::setValueChangedCallback (ValueChangedCallback callback)
{
    valueChangedCallback = std::move (callback);
    if (value.adapter != nullptr && valueChangedCallback)
        valueChangedCallback (*value.adapter, StateUpdateContext {});
}

bool ReactiveControl::hitTest (int x, int y)
{
    if (! ControlElement::hitTest (x, y))
        return false;
    // A null or empty path sets no limit, so the whole area accepted by the base class is hit.
    if (hitPath != nullptr && ! hitPath->isEmpty())
        return hitPath->contains ((float) x, (float) y, 1.0f);
    return true;
}
