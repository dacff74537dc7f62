#pragma once

#include "ui/controls/ControlElement.h"
#include "ui/style/ElementAttributes.h"
#include "ui/text/LabelText.h"

class StyleWrapper;

// One fitted line of text: a fixed text or the text of the element's value,
// in the colour of the control's state. Text that does not fit is
// shortened, never squeezed. Message thread.
class LabelElement : public ControlElement, public LabelElementAttributes
{
public:
    LabelElement (const ServiceProvider& provider, LabelText label, const StyleWrapper& style);

    const ElementKind& kind() const override;
    void paint (juce::Graphics& g) override;
    std::optional<Size> preferredSize() override;

    juce::String currentText() const { return label.text (valueAdapter()); }

    static const ColourStateValues& colours();

    LabelText label;

private:
    juce::Font font() const;
    juce::Justification justification() const;
    juce::BorderSize<float> borders() const;
};
