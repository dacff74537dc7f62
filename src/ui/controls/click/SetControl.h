#pragma once

#include "ui/controls/click/ClickControl.h"

// A button that sets one fixed value index and shows "on" while the value has
// it (radio and mode buttons). Message thread.
class SetControl : public ClickControl
{
public:
    SetControl (const ServiceProvider& provider, ValueAdapterCarrier value, int valueIndex);

    bool isOn() const override;
    void clicked (juce::ModifierKeys modifiers) override;

    int getValueIndex() const { return value; }

private:
    int value;
};
