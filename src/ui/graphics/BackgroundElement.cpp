/*
 * Paints a flat colour chosen by control state over the whole control, inside a rounded outline
 * when the style has corners. The outline is a cache: restyle and resized empty it, and the next
 * paint with rounded corners builds it again. The colour is looked up in each paint, so it needs
 * no cache.
 */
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
    const auto* corners = selectedStyle().find (CORNERS);
    fillRounded (g, getLocalBounds().toFloat(), corners != nullptr ? *corners : Corners {}, shape);
}
