#pragma once

#include "ui/components/ConfigurableElement.h"
#include "ui/style/ElementAttributes.h"

class StyleWrapper;

// A filled rectangle, optionally with rounded corners ("Box": "BACK" and
// "CORNERS"). A transparent "BACK" paints nothing. The box lets clicks
// through to its children but takes none itself. Message thread.
class Box : public ConfigurableElement, public BoxAttributes
{
public:
    Box (const ServiceProvider& provider, const StyleWrapper& style);

    const ElementKind& kind() const override;
    void restyle() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Path shape; // the rounded outline; built on the first paint that needs it
};
