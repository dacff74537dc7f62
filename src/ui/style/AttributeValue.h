#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

// The value types a style attribute can hold. Plain values, copied freely;
// built during static initialisation and read on the message thread.

// The colour for one palette index of a recolourable SVG picture.
struct IndexedColour
{
    int index = 0;
    juce::Colour colour;

    bool operator== (const IndexedColour& other) const { return index == other.index && colour == other.colour; }
    bool operator!= (const IndexedColour& other) const { return ! operator== (other); }
};

// Colours by palette index. One colour on its own stands for index 0.
using Palette = std::vector<IndexedColour>;

// A font, or none.
using OptionalFont = std::optional<juce::Font>;

// Rounded corners of a rectangle. Corners whose flag is false stay square.
struct Corners
{
    // A radius of this value means half the smaller side of the element:
    // fully rounded ends.
    static constexpr float fullRound = std::numeric_limits<float>::lowest();

    float radius = 0.0f;
    bool topLeft = true;
    bool topRight = true;
    bool bottomRight = true;
    bool bottomLeft = true;

    // All four corners rounded with one radius.
    static Corners rounded (float radius) { return { radius, true, true, true, true }; }

    // True when nothing is rounded: radius 0 or no corner flagged.
    bool isSquare() const { return radius == 0.0f || ! (topLeft || topRight || bottomRight || bottomLeft); }

    // The radius to draw with on an element of the given size.
    float radiusFor (float width, float height) const
    {
        return radius == fullRound ? std::min (width, height) * 0.5f : radius;
    }

    bool operator== (const Corners& other) const
    {
        return radius == other.radius && topLeft == other.topLeft && topRight == other.topRight
               && bottomRight == other.bottomRight && bottomLeft == other.bottomLeft;
    }
    bool operator!= (const Corners& other) const { return ! operator== (other); }
};

// The colour of one oscilloscope layer. The optional pair of words, when
// present, goes to the graphics context before the layer is drawn.
struct LayerColour
{
    juce::Colour colour;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> contextWords;

    bool operator== (const LayerColour& other) const { return colour == other.colour && contextWords == other.contextWords; }
    bool operator!= (const LayerColour& other) const { return ! operator== (other); }
};

// A sixteen-byte plain value. The variant keeps a slot for it so that the
// other alternatives keep their numbers; no attribute holds one.
struct SixteenBytes
{
    std::array<std::uint8_t, 16> bytes {};

    bool operator== (const SixteenBytes& other) const { return bytes == other.bytes; }
    bool operator!= (const SixteenBytes& other) const { return ! operator== (other); }
};

// One attribute value. The alternative's index is the number N of the typed
// attribute (ConfigurableAttribute<N>) that holds it; the numbers are fixed.
using AttributeValue = std::variant<std::monostate,        // 0 no value
                                    bool,                  // 1
                                    std::int32_t,          // 2 counts, pixel sizes, modes
                                    float,                 // 3 widths, thicknesses, spacings
                                    juce::Colour,          // 4
                                    Palette,               // 5
                                    OptionalFont,          // 6
                                    juce::Justification,   // 7
                                    juce::BorderSize<float>, // 8 top, left, bottom, right insets
                                    SixteenBytes,          // 9 unused
                                    Corners,               // 10
                                    LayerColour>;          // 11

// What a typed reader gives for a font or a palette that a style leaves out.
const OptionalFont& noFont();
const Palette& emptyPalette();
