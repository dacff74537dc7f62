#pragma once

#include "ui/controls/CompositeControl.h"

#include <functional>
#include <type_traits>

// A composite control that does something when clicked: on release over the
// control (the default) or on press. A click with Ctrl and Alt held together
// is left to other handlers, and a disabled control (or one inside a disabled
// parent) never clicks. Message thread.
class ClickControl : public CompositeControl
{
public:
    using OnClick = std::function<void (juce::ModifierKeys)>;

    ClickControl (const ServiceProvider& provider, ValueAdapterCarrier value, std::unique_ptr<ControlLayout> layout = {});

    // The callback after the control's own reaction; a callable without
    // arguments ignores the modifier keys.
    template <typename Callable>
    void setOnClick (Callable&& callable)
    {
        if constexpr (std::is_invocable_v<Callable&, juce::ModifierKeys>)
            onClick = OnClick (std::forward<Callable> (callable));
        else
            onClick = [f = std::forward<Callable> (callable)] (juce::ModifierKeys) mutable { f(); };
    }

    void setClickOnMouseDown (bool onPress) { clickOnMouseDown = onPress; }
    bool getClickOnMouseDown() const { return clickOnMouseDown; }

    // The control's own reaction; nothing here.
    virtual void clicked (juce::ModifierKeys modifiers);

    // Clicks unless the control or its parent is disabled.
    void click (juce::ModifierKeys modifiers);

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

private:
    static bool isCtrlAlt (juce::ModifierKeys modifiers) { return modifiers.isCtrlDown() && modifiers.isAltDown(); }

    bool clickOnMouseDown = false;
    OnClick onClick;
};
