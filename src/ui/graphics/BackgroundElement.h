#pragma once

#include "ui/controls/ControlElement.h"
#include "ui/style/ElementAttributes.h"

class StyleWrapper;

// Fills the control's area, rounded or not, with the colour of the control's
// state. Message thread.
class BackgroundElement : public ControlElement, public BackgroundElementAttributes
{
public:
    BackgroundElement (const ServiceProvider& provider, const StyleWrapper& style);

    const ElementKind& kind() const override;
    void restyle() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    static const ColourStateValues& colours();

private:
    juce::Path shape; // the rounded rectangle; built on the first paint that needs it
};
