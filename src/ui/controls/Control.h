#pragma once

#include "ui/controls/TipClientHolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ServiceProvider;

// Base of controls that are not elements (the wave selection): it carries a
// tip for the component it is part of. Message thread.
class Control : public TipClientHolder
{
public:
    explicit Control (const ServiceProvider& provider);
    ~Control() override;

    TipClient* tipClient() const override { return tip.get(); }

    // An empty text on a control without a tip creates none; otherwise the
    // tip is created on first use (for the component this control is) and
    // takes the text.
    virtual void setTip (const juce::String& text);

private:
    const ServiceProvider& serviceProvider;
    juce::Component* component = nullptr; // this object as a component, found on first use
    std::unique_ptr<TipClient> tip;
};
