/*
 * A click writes the fixed index to the value adapter, and isOn compares the adapter's index with
 * it; without an adapter the control is off and clicks do nothing.
 */
#include "ui/controls/click/SetControl.h"

#include "state/model/ValueAdapter.h"

SetControl::SetControl (const ServiceProvider& provider, ValueAdapterCarrier carrier, int valueIndex)
    : ClickControl (provider, std::move (carrier)), value (valueIndex)
{
    setReflectsOn (true);
    updateState();
}

bool SetControl::isOn() const
{
    auto* adapter = valueAdapter();
    return adapter != nullptr && adapter->getIndex() == value;
}

void SetControl::clicked (juce::ModifierKeys)
{
    if (auto* adapter = valueAdapter())
        adapter->setIndex (value, {});
}
