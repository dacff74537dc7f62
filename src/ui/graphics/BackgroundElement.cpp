#include "ui/graphics/BackgroundElement.h"

#include "ui/graphics/RoundedShape.h"
#include "ui/style/StyleWrapper.h"

BackgroundElement::BackgroundElement (const ServiceProvider& provider, const StyleWrapper& style) : ControlElement (provider)
{
    configure (style);
}

const ColourStateValues& BackgroundElement::colours()
{
    static const ColourStateValues values (NORMAL, OVER, DOWN, ON, ON_OVER, ON_DOWN, DISABLED);
    return values;
}

const ElementKind& BackgroundElement::kind() const
{
    static const ElementKind merged = BackgroundElementAttributes::kind().withAttributesOf (Configurable::baseKind());
    return merged;
}

void BackgroundElement::restyle()
{
    shape.clear();
    ControlElement::restyle();
    repaint();
}

void BackgroundElement::resized()
{
    shape.clear();
}

void BackgroundElement::paint (juce::Graphics& g)
{
    g.setColour (stateValue (colours()));

    const auto* cornersValue = selectedStyle().find (CORNERS);
    const auto corners = cornersValue != nullptr ? *cornersValue : Corners {};
    if (corners.isSquare())
    {
        g.fillAll();
        return;
    }

    if (shape.isEmpty())
        shape = roundedShape (getLocalBounds().toFloat(), corners);
    g.fillPath (shape);
}
