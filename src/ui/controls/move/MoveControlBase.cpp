/*
 * Couples a mouse-driven value to a control's value adapter in both directions. Adapter changes
 * enter through the listener and setValue; gesture changes leave through valueChanged, between the
 * begin and end calls of a change gesture. The stored value is mirrored while inverted, so
 * setValue and getValue convert it, while the callbacks receive it unconverted.
 */
#include "ui/controls/move/MoveControlBase.h"

#include "state/model/ValueAdapter.h"
#include "ui/controls/ControlElement.h"
#include "ui/controls/MouseStateHandler.h"
#include "ui/services/DmMouse.h"
#include "ui/services/MouseUtil.h"

MoveControlBase::MoveControlBase (const ServiceProvider& provider, ControlElement& c)
    : MouseMovable (provider, c), controlElement (c), pointer (MouseUtil::mouseFor (c))
{
    auto* adapter = controlElement.valueAdapter();
    defaultValue = adapter != nullptr ? adapter->getDefaultNormalised() : 0.0f;
    if (auto* handler = controlElement.getMouseStateHandler())
        handler->setKeepOverWhileDragging (true);
    if (adapter != nullptr)
        adapterListener = adapter->createValueAdapterListener (true, [this] (ValueAdapter& a, StateUpdateContext context)
        {
            // Gesture markers carry no new value.
            if (context.gesture == StateUpdateContext::gestureBegin || context.gesture == StateUpdateContext::gestureEnd
                || context.gesture == StateUpdateContext::otherGestureEnd)
                return;
            setValue (a.getNormalised());
        });
}

MoveControlBase::~MoveControlBase() = default;

void MoveControlBase::setValue (float x)
{
    // While inverted, a control value of 0.3 is held as 0.7, and getValue turns it back into 0.3.
    value = inverted ? 1.0f - x : x;
    // The qualified call passes over this class's own override, which would write the value
    // straight back to the adapter.
    MouseMovable::valueChanged();
}

float MoveControlBase::getValue() const
{
    return inverted ? 1.0f - value : value;
}

void MoveControlBase::setDefault (float x)
{
    defaultValue = inverted ? 1.0f - x : x;
}

juce::Point<int> MoveControlBase::pointerInControl() const
{
    return controlElement.getLocalPoint (nullptr, pointer.getScreenPosition()).toInt();
}

void MoveControlBase::gestureStarted()
{
    // Runs before the adapter's gesture opens, just as the end callback runs after it closes, so
    // both stay outside the change gesture.
    if (gestureStartCallback)
        gestureStartCallback (pointerInControl(), value);
    if (auto* adapter = controlElement.valueAdapter())
        adapter->beginChangeGesture();
}

void MoveControlBase::valueChanged()
{
    if (auto* adapter = controlElement.valueAdapter())
        adapter->setNormalised (getValue(), {});
}

void MoveControlBase::gestureEnded()
{
    if (auto* adapter = controlElement.valueAdapter())
        adapter->endChangeGesture();
    if (gestureEndCallback)
        gestureEndCallback (pointerInControl(), value);
    warpMouseStateCorrection();
}

void MoveControlBase::adjustReappearPosition (juce::Point<float>& screenPoint)
{
    if (! reappearCallback)
        return;
    auto local = controlElement.getLocalPoint (nullptr, screenPoint).toInt();
    // The callback edits the local point in place; unless it returns true, the screen point keeps
    // its value, fractions included.
    if (reappearCallback (local, value))
        screenPoint = controlElement.localPointToGlobal (local).toFloat();
}

void MoveControlBase::warpMouseStateCorrection()
{
    // The control may be gone by the time the message loop runs this, hence the safe pointer.
    juce::Component::SafePointer<ControlElement> safe (&controlElement);
    juce::MessageManager::callAsync ([safe]
    {
        if (safe != nullptr)
            if (auto* handler = safe->getMouseStateHandler())
                handler->refreshOver();
    });
}
