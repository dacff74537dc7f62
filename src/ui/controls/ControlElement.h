#pragma once

#include "state/modify/StateUpdateContext.h"
#include "ui/components/ConfigurableElement.h"
#include "ui/controls/ControlState.h"
#include "ui/controls/ControlStateValuesProvider.h"
#include "ui/controls/ParameterControl.h"

#include <functional>
#include <memory>
#include <optional>

class MouseStateHandler;
class ValueAdapter;

// A configurable element that shows a value and a control state. A reactive
// one (ReactiveControl) owns a mouse-state handler and computes its state
// from the mouse, its enablement and whether its value is "on"; a passive one
// is a part of a composite control, linked to it, and answers every state
// question with the control's. Attributes that depend on the state are read
// for the current state with the fallback chain of ControlState. A plain
// element lets every click through. Message thread.
class ControlElement : public ConfigurableElement, public ParameterControl
{
public:
    using MouseStateCallback = std::function<void (MouseState)>;
    using StateChecker = std::function<bool (ControlState)>;

    explicit ControlElement (const ServiceProvider& provider);
    ~ControlElement() override;

    // The control whose value and state this element shows (null: none).
    virtual void setLinkedElement (ControlElement* control);
    ValueAdapter* valueAdapter() const override;
    virtual MouseState mouseState() const;
    virtual bool isOn() const;
    virtual ControlState controlState() const;
    virtual void setControlState (ControlState newState, ControlState currentState);
    virtual void updateState();
    virtual void mouseStateChanged();
    // Repaints; derived classes switch pictures or drop cached fills here.
    virtual void stateChanged();
    virtual void valueChanged (ValueAdapter& adapter, StateUpdateContext context);

    std::optional<int> parameterIndex() const override { return hostParameterIndex; }

    // Replaces the callback; with callNow it is called at once with the
    // current mouse state.
    void setMouseStateCallback (MouseStateCallback callback, bool callNow);

    // When false the element is never "on".
    void setReflectsOn (bool shouldReflectOn) { reflectsOn = shouldReflectOn; }
    bool getReflectsOn() const { return reflectsOn; }

    ControlElement* getLinkedElement() const { return linked.getComponent(); }
    MouseStateHandler* getMouseStateHandler() const { return mouseStates.get(); }

    // Whether the selected style holds the provider's attribute of a state.
    template <int N>
    StateChecker attributeChecker (const ControlStateValuesProvider<N>& provider) const
    {
        return [this, &provider] (ControlState state) { return selectedStyle().contains (provider[state]); };
    }

    // The first state, from `state` along the fallback chain, that the
    // checker accepts; none when the chain ends without one.
    static std::optional<ControlState> resolveAttributeState (ControlState state, const StateChecker& checker);

    // The provider's value for the current state (through the fallbacks);
    // the value type's default (a colour: transparent black) when no state
    // resolves.
    template <int N>
    typename ConfigurableAttribute<N>::ValueType stateValue (const ControlStateValuesProvider<N>& provider) const
    {
        if (const auto state = resolveAttributeState (controlState(), attributeChecker (provider)))
            if (const auto* value = selectedStyle().find (provider[*state]))
                return *value;
        return {};
    }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void restyle() override;

protected:
    // Only reactive controls track the mouse themselves.
    void setMouseStateHandler (std::unique_ptr<MouseStateHandler> handler);

private:
    std::unique_ptr<MouseStateHandler> mouseStates;
    juce::Component::SafePointer<ControlElement> linked;
    bool reflectsOn = false;
    ControlState state = ControlState::NORMAL;
    MouseStateCallback mouseStateCallback;
    std::optional<int> hostParameterIndex;
};
