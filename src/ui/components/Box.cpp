/*
 * Fills the box's area with its style's colour, keeping the rounded outline in shape between
 * paints. A new style or size clears that outline and asks for a repaint, so paint never fills one
 * made for older corners or bounds.
 */
#include "ui/components/Box.h"

#include "ui/graphics/RoundedShape.h"
#include "ui/style/StyleWrapper.h"

Box::Box (const ServiceProvider& provider, const StyleWrapper& style) : ConfigurableElement (provider)
{
    setInterceptsMouseClicks (false, true);
    configure (style);
}

const ElementKind& Box::kind() const
{
    // Merged once, on the first call, and shared by every box.
    static const ElementKind merged = BoxAttributes::kind().withAttributesOf (Configurable::baseKind());
    return merged;
}

void Box::restyle()
{
    shape.clear();
    repaint();
}

void Box::resized()
{
    shape.clear();
    repaint();
}

void Box::paint (juce::Graphics& g)
{
    const auto& style = selectedStyle();
    const auto* back = style.find (BACK);
    const auto colour = back != nullptr ? *back : juce::Colours::transparentBlack;
    if (colour.getAlpha() == 0)
        return;

    g.setColour (colour);
    const auto* corners = style.find (CORNERS);
    fillRounded (g, getLocalBounds().toFloat(), corners != nullptr ? *corners : Corners {}, shape);
}
