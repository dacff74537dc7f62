#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <limits>

class TopLeft;
class TopRight;
class TopLeftWidth;
class TopRightWidth;
class Bounds;

// Where a component goes in its parent. A coordinate equal to `keep` takes the
// component's current value when the placement is applied; a sum or a
// difference with a keep operand is keep again, so a caller can give only some
// coordinates and convert between anchor kinds without losing the gaps.
// Plain values, message thread.
class Placement
{
public:
    static constexpr int keep = std::numeric_limits<int>::min();

    virtual ~Placement() = default;

    // Sets the component's bounds; the base leaves it alone.
    virtual void applyTo (juce::Component&) const {}

    // a + b and a - b, keep when either operand is keep. Sums beyond the int
    // range stop at its ends (never at keep itself).
    static int plus (int a, int b);
    static int minus (int a, int b);

    // `value`, or `current` when value is keep.
    static int orCurrent (int value, int current) { return value == keep ? current : value; }
};

// A point of the component (which point depends on the class) and its top.
class Position : public Placement
{
public:
    Position (int xToUse, int yToUse) : x (xToUse), y (yToUse) {}

    virtual TopLeft toTopLeft (int width) const = 0;
    virtual TopRight toTopRight (int width) const = 0;
    virtual TopLeftWidth withWidthFromLeft (int width) const = 0;
    virtual TopRightWidth withWidthFromRight (int width) const = 0;
    virtual Bounds withSize (int width, int height) const = 0;

    int x, y;
};

// A horizontal anchor, the top and a width.
class PositionWidth : public Placement
{
public:
    PositionWidth (int xToUse, int yToUse, int widthToUse) : x (xToUse), y (yToUse), width (widthToUse) {}

    int getWidth() const { return width; }

    virtual TopLeft toTopLeft() const = 0;
    virtual TopRight toTopRight() const = 0;
    virtual TopLeftWidth toTopLeftWidth() const = 0;
    virtual TopRightWidth toTopRightWidth() const = 0;
    virtual Bounds withHeight (int height) const = 0;

    int x, y, width;
};

// The top-left corner and a height.
class PositionHeight : public Placement
{
public:
    PositionHeight (int xToUse, int yToUse, int heightToUse) : x (xToUse), y (yToUse), height (heightToUse) {}

    int getHeight() const { return height; }

    virtual Bounds withWidth (int width) const = 0;

    int x, y, height;
};

// The whole rectangle.
class Bounds : public Placement
{
public:
    Bounds (int xToUse, int yToUse, int widthToUse, int heightToUse)
        : x (xToUse), y (yToUse), width (widthToUse), height (heightToUse)
    {
    }

    void applyTo (juce::Component& component) const override;

    int x, y, width, height;
};

// x is the left edge.
class TopLeft : public Position
{
public:
    using Position::Position;

    void applyTo (juce::Component& component) const override;
    TopLeft toTopLeft (int width) const override;
    TopRight toTopRight (int width) const override;
    TopLeftWidth withWidthFromLeft (int width) const override;
    TopRightWidth withWidthFromRight (int width) const override;
    Bounds withSize (int width, int height) const override;
};

// x is the right edge.
class TopRight : public Position
{
public:
    using Position::Position;

    void applyTo (juce::Component& component) const override;
    TopLeft toTopLeft (int width) const override;
    TopRight toTopRight (int width) const override;
    TopLeftWidth withWidthFromLeft (int width) const override;
    TopRightWidth withWidthFromRight (int width) const override;
    Bounds withSize (int width, int height) const override;
};

// x is the horizontal centre. Conversions halve the width by integer division
// towards zero and do not treat a keep width as keep.
class TopCenter : public Position
{
public:
    using Position::Position;

    void applyTo (juce::Component& component) const override;
    TopLeft toTopLeft (int width) const override;
    TopRight toTopRight (int width) const override;
    TopLeftWidth withWidthFromLeft (int width) const override;
    TopRightWidth withWidthFromRight (int width) const override;
    Bounds withSize (int width, int height) const override;
};

// Left edge, top and width.
class TopLeftWidth : public PositionWidth
{
public:
    using PositionWidth::PositionWidth;

    void applyTo (juce::Component& component) const override;
    TopLeft toTopLeft() const override;
    TopRight toTopRight() const override;
    TopLeftWidth toTopLeftWidth() const override;
    TopRightWidth toTopRightWidth() const override;
    Bounds withHeight (int height) const override;
};

// Right edge, top and width.
class TopRightWidth : public PositionWidth
{
public:
    using PositionWidth::PositionWidth;

    void applyTo (juce::Component& component) const override;
    TopLeft toTopLeft() const override;
    TopRight toTopRight() const override;
    TopLeftWidth toTopLeftWidth() const override;
    TopRightWidth toTopRightWidth() const override;
    Bounds withHeight (int height) const override;
};

// Left edge, top and height.
class TopLeftHeight : public PositionHeight
{
public:
    using PositionHeight::PositionHeight;

    void applyTo (juce::Component& component) const override;
    Bounds withWidth (int width) const override;
};
