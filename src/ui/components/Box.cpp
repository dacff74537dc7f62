#include "ui/components/Box.h"

#include "ui/style/StyleWrapper.h"

Box::Box (const ServiceProvider& provider, const StyleWrapper& style) : ConfigurableElement (provider)
{
    setInterceptsMouseClicks (false, true);
    configure (style);
}

const ElementKind& Box::kind() const
{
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
    const auto* cornersValue = style.find (CORNERS);
    const auto corners = cornersValue != nullptr ? *cornersValue : Corners {};

    if (corners.isSquare())
    {
        g.fillAll();
        return;
    }

    if (shape.isEmpty())
    {
        const auto w = (float) getWidth(), h = (float) getHeight();
        const auto radius = corners.radiusFor (w, h);
        shape.addRoundedRectangle (0.0f, 0.0f, w, h, radius, radius, corners.topLeft, corners.topRight,
                                   corners.bottomLeft, corners.bottomRight);
        shape.setUsingNonZeroWinding (true);
    }
    g.fillPath (shape);
}
