#pragma once

#include "ui/controls/click/ClickControl.h"

// A button that steps its value to the next or the previous index (toggles,
// arrow buttons). Stepping wraps; without wrap the control disables itself at
// the end it steps towards (the value's ends, or the limits when set).
// Message thread.
class FlipControl : public ClickControl
{
public:
    FlipControl (const ServiceProvider& provider, ValueAdapterCarrier value);

    // 0 steps forward, anything else backward.
    void setDirection (int newDirection);
    void setWrap (bool shouldWrap);
    void setLimits (int low, int high);

    int getDirection() const { return direction; }
    bool getWrap() const { return wrap; }

    void setLinkedElement (ControlElement* control) override;
    void valueChanged (ValueAdapter& adapter, StateUpdateContext context) override;
    void clicked (juce::ModifierKeys modifiers) override;

    void updateEnablement();

private:
    int lowLimit = 0;
    int highLimit = 0;
    bool useLimits = false;
    int direction = 0;
    bool wrap = true;
};
