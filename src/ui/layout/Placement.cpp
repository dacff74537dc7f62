/*
 * Turns partial placements, anchored at a left edge, a right edge or a centre, into each other and
 * finally into component bounds. Any part may hold the keep value, which the arithmetic passes on
 * and applyTo replaces with what the component already has. The conversions return new values and
 * touch no component; only applyTo moves or resizes one.
 */
#include "ui/layout/Placement.h"

#include <cstdint>

namespace
{
int clampToInt (int64_t value)
{
    // The lowest int is the keep value; a real result never becomes it.
    return (int) juce::jlimit<int64_t> ((int64_t) Placement::keep + 1, std::numeric_limits<int>::max(), value);
}
} // namespace

// Keep is a marker, not a number, so a sum with it must remain keep; adding to it would yield a
// huge negative coordinate. Adding in 64 bits lets the clamp see the true result: 2000000000 +
// 2000000000 becomes 2147483647 instead of overflowing.
int Placement::plus (int a, int b)
{
    if (a == keep || b == keep)
        return keep;
    return clampToInt ((int64_t) a + b);
}

int Placement::minus (int a, int b)
{
    if (a == keep || b == keep)
        return keep;
    return clampToInt ((int64_t) a - b);
}

//==============================================================================
void Bounds::applyTo (juce::Component& c) const
{
    c.setBounds (orCurrent (x, c.getX()), orCurrent (y, c.getY()), orCurrent (width, c.getWidth()),
                 orCurrent (height, c.getHeight()));
}

//==============================================================================
void TopLeft::applyTo (juce::Component& c) const
{
    c.setBounds (orCurrent (x, c.getX()), orCurrent (y, c.getY()), c.getWidth(), c.getHeight());
}

TopLeft TopLeft::toTopLeft (int) const { return { x, y }; }
TopRight TopLeft::toTopRight (int w) const { return { plus (x, w), y }; }
TopLeftWidth TopLeft::withWidthFromLeft (int w) const { return { x, y, w }; }
// The anchor moves to the right edge: x = 100 with a width of 50 gives a right edge of 150.
TopRightWidth TopLeft::withWidthFromRight (int w) const { return { plus (x, w), y, w }; }
Bounds TopLeft::withSize (int w, int h) const { return { x, y, w, h }; }

//==============================================================================
void TopRight::applyTo (juce::Component& c) const
{
    const int w = c.getWidth();
    // Here x is the right edge, so x = 200 on a component 50 wide puts its left edge at 150. Keep
    // is tested first because minus would return it and setBounds would take it as a real
    // coordinate.
    const int left = x == keep ? c.getX() : minus (x, w);
    c.setBounds (left, orCurrent (y, c.getY()), w, c.getHeight());
}

TopLeft TopRight::toTopLeft (int w) const { return { minus (x, w), y }; }
TopRight TopRight::toTopRight (int) const { return { x, y }; }
TopLeftWidth TopRight::withWidthFromLeft (int w) const { return { minus (x, w), y, w }; }
TopRightWidth TopRight::withWidthFromRight (int w) const { return { x, y, w }; }
Bounds TopRight::withSize (int w, int h) const { return { minus (x, w), y, w, h }; }

//==============================================================================
void TopCenter::applyTo (juce::Component& c) const
{
    const int w = c.getWidth();
    const int h = c.getHeight();
    const int centreX = x == keep ? c.getX() + w / 2 : x;
    // Only x is a centre; y is the top edge. Half the height is added because setCentrePosition
    // takes it off again: y = 10 and h = 21 give 20, and the top lands back on 10.
    const int centreY = orCurrent (y, c.getY()) + h / 2;
    c.setCentrePosition (centreX, centreY);
}

// Half the width lies on each side of x: a centre of 100 and a width of 50 give edges at 75 and
// 125.
TopLeft TopCenter::toTopLeft (int w) const { return { minus (x, w / 2), y }; }
TopRight TopCenter::toTopRight (int w) const { return { plus (x, w / 2), y }; }
TopLeftWidth TopCenter::withWidthFromLeft (int w) const { return { minus (x, w / 2), y, w }; }
TopRightWidth TopCenter::withWidthFromRight (int w) const { return { plus (x, w / 2), y, w }; }
Bounds TopCenter::withSize (int w, int h) const { return { minus (x, w / 2), y, w, h }; }

//==============================================================================
void TopLeftWidth::applyTo (juce::Component& c) const
{
    c.setBounds (orCurrent (x, c.getX()), orCurrent (y, c.getY()), orCurrent (width, c.getWidth()), c.getHeight());
}

TopLeft TopLeftWidth::toTopLeft() const { return { x, y }; }
// A kept width makes the right edge keep too, since it cannot be known without the component.
TopRight TopLeftWidth::toTopRight() const { return { plus (x, width), y }; }
TopLeftWidth TopLeftWidth::toTopLeftWidth() const { return *this; }
TopRightWidth TopLeftWidth::toTopRightWidth() const { return { plus (x, width), y, width }; }
Bounds TopLeftWidth::withHeight (int h) const { return { x, y, width, h }; }

//==============================================================================
void TopRightWidth::applyTo (juce::Component& c) const
{
    // The left edge needs both values: x = 200 and a width of 60 give 140. If either is keep, the
    // component's left edge stays, so a new width alone moves the right edge.
    const int left = (x == keep || width == keep) ? c.getX() : minus (x, width);
    c.setBounds (left, orCurrent (y, c.getY()), orCurrent (width, c.getWidth()), c.getHeight());
}

// With a kept x or width, minus yields keep, which matches the choice applyTo makes for the left
// edge.
TopLeft TopRightWidth::toTopLeft() const { return { minus (x, width), y }; }
TopRight TopRightWidth::toTopRight() const { return { x, y }; }
TopLeftWidth TopRightWidth::toTopLeftWidth() const { return { minus (x, width), y, width }; }
TopRightWidth TopRightWidth::toTopRightWidth() const { return *this; }
Bounds TopRightWidth::withHeight (int h) const { return { minus (x, width), y, width, h }; }

//==============================================================================
void TopLeftHeight::applyTo (juce::Component& c) const
{
    // The width is the part this form lacks, so the component's own is passed back unchanged.
    c.setBounds (orCurrent (x, c.getX()), orCurrent (y, c.getY()), c.getWidth(), orCurrent (height, c.getHeight()));
}

Bounds TopLeftHeight::withWidth (int w) const { return { x, y, w, height }; }
