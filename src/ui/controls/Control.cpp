/*
 * Creates the tip lazily: the first non-empty text finds the component and builds the client, and
 * later texts, empty ones included, go to that same client.
 */
#include "ui/controls/Control.h"

#include "ui/tips/TipClient.h"

Control::Control (const ServiceProvider& provider) : serviceProvider (provider)
{
}

Control::~Control() = default;

void Control::setTip (const juce::String& text)
{
    if (tip == nullptr)
    {
        if (text.isEmpty())
            return;
        if (component == nullptr)
            component = dynamic_cast<juce::Component*> (this);
        if (component == nullptr)
            return; // not a component: nothing to show a tip for
        tip = std::make_unique<TipClient> (serviceProvider, *component);
    }
    tip->setText (text);
}
