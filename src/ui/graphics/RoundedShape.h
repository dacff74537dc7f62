#pragma once

#include "ui/style/AttributeValue.h"

// The outline of an area with the rounded corners of a "CORNERS" attribute
// (a full-round radius is half the area's smaller side; unflagged corners
// stay square), filled with the non-zero rule. Any thread.
inline juce::Path roundedShape (juce::Rectangle<float> area, const Corners& corners)
{
    juce::Path shape;
    shape.setUsingNonZeroWinding (true);
    const auto radius = corners.radiusFor (area.getWidth(), area.getHeight());
    shape.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), radius, radius,
                               corners.topLeft, corners.topRight, corners.bottomLeft, corners.bottomRight);
    return shape;
}

// Paints a component's area (its local bounds) in the current colour: all of
// it when every corner is square, else inside its rounded outline, which
// `outline` keeps between paints (the component empties it whenever its size
// or its corners change). Message thread.
inline void fillRounded (juce::Graphics& g, juce::Rectangle<float> area, const Corners& corners, juce::Path& outline)
{
    if (corners.isSquare())
    {
        g.fillAll();
        return;
    }

    if (outline.isEmpty())
        outline = roundedShape (area, corners);
    g.fillPath (outline);
}
