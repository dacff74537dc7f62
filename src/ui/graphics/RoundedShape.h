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
