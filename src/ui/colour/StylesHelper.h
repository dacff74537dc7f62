#pragma once

#include "ui/style/AttributeValue.h"

#include <juce_graphics/juce_graphics.h>

// Colour arithmetic of the style sheets, with the rounding and clamping the
// sheets' figures rely on (single-precision steps, ties to even), and the
// sheets' font shorthands. Base of the style sheets; stateless, any thread.
class StylesHelper
{
public:
    // Hue, saturation and brightness, each 0 to 1.
    struct Hsb
    {
        float hue = 0.0f;
        float saturation = 0.0f;
        float brightness = 0.0f;
    };

    // A colour written 0xAARRGGBB.
    static juce::Colour argb (juce::uint32 value) noexcept { return juce::Colour (value); }

    // Nearest int; halves go to the even neighbour (2.5 -> 2, -3.5 -> -4).
    static int roundToEven (float x) noexcept;

    static Hsb toHsb (juce::Colour colour) noexcept;
    static juce::Colour fromHsb (float hue, float saturation, float brightness, juce::uint8 alpha) noexcept;

    // Same RGB; the alpha fraction is clamped to 0..1 and made a byte with ties to even.
    static juce::Colour withAlpha (juce::Colour colour, float alpha) noexcept;
    static juce::Colour opaque (juce::Colour colour) noexcept { return withAlpha (colour, 1.0f); }

    // Each channel moves towards 255 by the factor 1 / (1 + amount); a
    // negative amount changes nothing. Alpha is kept.
    static juce::Colour brighter (juce::Colour colour, float amount) noexcept;

    // The accent 0xffffe12e darkened by the factor 1 / (1 + amount), opaque.
    static juce::Colour accentDarker (float amount) noexcept;

    static juce::Colour withBrightness (juce::Colour colour, float brightness) noexcept;
    static juce::Colour withMultipliedBrightness (juce::Colour colour, float factor) noexcept;
    static juce::Colour withMultipliedSaturation (juce::Colour colour, float factor) noexcept;

    // Fonts by code (Fonts::verdana), plain or with juce::Font style flags.
    static OptionalFont font (int fontCode);
    static OptionalFont font (int fontCode, int styleFlags);
};
