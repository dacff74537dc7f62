#pragma once

#include "state/model/StateListener.h"
#include "ui/controls/ControlElement.h"
#include "ui/controls/TipClientHolder.h"
#include "ui/controls/ValueAdapterCarrier.h"

// A control element that tracks the mouse itself and is bound to a value: it
// owns a mouse-state handler, listens to its value adapter (when it has one)
// and may carry a tip. Clicks on it and its children are its own; a hit path,
// when set, narrows them to the path. Message thread.
class ReactiveControl : public ControlElement, public TipClientHolder
{
public:
    using ValueChangedCallback = std::function<void (ValueAdapter&, StateUpdateContext)>;

    ReactiveControl (const ServiceProvider& provider, ValueAdapterCarrier value);
    ~ReactiveControl() override;

    // Creates the tip on first use (even for an empty text), then sets it.
    virtual void setTip (const juce::String& text);
    TipClient* tipClient() const override { return tip.get(); }

    ValueAdapter* valueAdapter() const override;
    void valueChanged (ValueAdapter& adapter, StateUpdateContext context) override;

    // Replaces the callback; a non-empty one is called at once when the
    // control has an adapter (with an all-zero context).
    void setValueChangedCallback (ValueChangedCallback callback);

    // Only points inside a non-empty path hit the control.
    void setHitPath (std::shared_ptr<juce::Path> path) { hitPath = std::move (path); }
    bool hitTest (int x, int y) override;

private:
    ValueAdapterCarrier value;
    std::unique_ptr<StateListener> valueListener;
    std::unique_ptr<TipClient> tip;
    std::shared_ptr<juce::Path> hitPath;
    ValueChangedCallback valueChangedCallback;
};
