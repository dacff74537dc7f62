/*
 * Takes colours apart into hue, saturation and brightness, changes one of them and builds the
 * colour again. The brightness and saturation functions go through toHsb and fromHsb and keep the
 * input's alpha. Bytes are rounded with roundToEven in fromHsb and withAlpha, but cut off towards
 * zero in brighter and accentDarker, so the two groups can differ by one for the same fraction.
 */
#include "ui/colour/StylesHelper.h"

#include "ui/font/Fonts.h"

#include <cmath>
#include <limits>

int StylesHelper::roundToEven (float x) noexcept
{
    // Outside the int range (and for NaN) the conversion below is undefined.
    if (! (x > -2147483648.0f && x < 2147483648.0f))
        return std::isnan (x) ? 0 : (x > 0.0f ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min());

    // The cast cuts towards zero, so f has the sign of x: -3.5 gives t = -3 and f = -0.5, and the
    // odd t moves on to -4. Floats near the int limits have no fraction, so the steps by one
    // cannot overflow.
    const auto t = (int) x;
    const auto f = x - (float) t;
    const bool odd = (t % 2) != 0;

    if (f > 0.5f || (f == 0.5f && odd))
        return t + 1;
    if (f < -0.5f || (f == -0.5f && odd))
        return t - 1;
    return t;
}

StylesHelper::Hsb StylesHelper::toHsb (juce::Colour colour) noexcept
{
    const int r = colour.getRed(), g = colour.getGreen(), b = colour.getBlue();
    const int hi = std::max ({ r, g, b });
    const int lo = std::min ({ r, g, b });

    // Black would divide by zero below; it gets hue, saturation and brightness 0.
    if (hi == 0)
        return {};

    Hsb hsb;
    hsb.saturation = (float) (hi - lo) / (float) hi;
    hsb.brightness = (float) hi / 255.0f;

    if (hsb.saturation > 0.0f && hi != lo)
    {
        // Each distance is 0 for the highest channel and 1 for the lowest. Greys never get here,
        // as hi - lo would be 0; their hue stays 0.
        const float d = 1.0f / (float) (hi - lo);
        const float rd = (float) (hi - r) * d;
        const float gd = (float) (hi - g) * d;
        const float bd = (float) (hi - b) * d;

        float h;
        if (r == hi)
            h = bd - gd;
        else if (g == hi)
            h = 2.0f + rd - bd;
        else
            h = 4.0f + gd - rd;

        h /= 6.0f;
        // Reds that lean to blue come out negative: 255, 0, 128 gives about -0.084, which wraps to
        // 0.916.
        if (h < 0.0f)
            h += 1.0f;
        hsb.hue = h;
    }

    return hsb;
}

juce::Colour StylesHelper::fromHsb (float hue, float saturation, float brightness, juce::uint8 alpha) noexcept
{
    const float v = juce::jlimit (0.0f, 255.0f, brightness * 255.0f);
    const int iv = roundToEven (v);

    if (saturation <= 0.0f)
        return juce::Colour ((juce::uint8) iv, (juce::uint8) iv, (juce::uint8) iv, alpha);

    const float s = std::min (saturation, 1.0f);
    // Only the fraction of the hue counts: 1.25 acts as 0.25, which is sector 1.5 with f = 0.5.
    const float sector = (hue - std::floor (hue)) * 6.0f;
    const float f = sector - std::floor (sector);
    // x is the lowest channel, p falls and q rises across a sector. Hue 0.25 at full saturation
    // and brightness gives x = 0 and p = 127.5, rounded to 128, so the colour is 128, 255, 0.
    const int x = roundToEven (v * (1.0f - s));
    const int p = roundToEven (v * (1.0f - s * f));
    const int q = roundToEven (v * (1.0f - s * (1.0f - f)));

    int red, green, blue;
    if (sector < 1.0f)      { red = iv; green = q;  blue = x;  }
    else if (sector < 2.0f) { red = p;  green = iv; blue = x;  }
    else if (sector < 3.0f) { red = x;  green = iv; blue = q;  }
    else if (sector < 4.0f) { red = x;  green = p;  blue = iv; }
    else if (sector < 5.0f) { red = q;  green = x;  blue = iv; }
    else                    { red = iv; green = x;  blue = p;  }

    return juce::Colour ((juce::uint8) (red & 0xff), (juce::uint8) (green & 0xff), (juce::uint8) (blue & 0xff), alpha);
}

juce::Colour StylesHelper::withAlpha (juce::Colour colour, float alpha) noexcept
{
    juce::uint8 byte;
    if (! (alpha > 0.0f)) // also NaN: nothing of a colour without a number
        byte = 0;
    else if (alpha >= 1.0f)
        byte = 255;
    else
        byte = (juce::uint8) roundToEven (alpha * 255.0f);

    return colour.withAlpha (byte);
}

juce::Colour StylesHelper::brighter (juce::Colour colour, float amount) noexcept
{
    // With amount 1, k is 0.5 and a channel of 100 becomes 255 - 155 * 0.5 = 177.5, stored as 177.
    const float k = 1.0f / (1.0f + std::max (0.0f, amount));
    const auto channel = [k] (juce::uint8 c) { return (juce::uint8) (255.0f - (float) (255 - c) * k); };
    return juce::Colour (channel (colour.getRed()), channel (colour.getGreen()), channel (colour.getBlue()),
                         colour.getAlpha());
}

juce::Colour StylesHelper::accentDarker (float amount) noexcept
{
    // Amount 1 halves the channels to 127, 112 and 23, fractions dropped.
    const float k = 1.0f / (1.0f + std::max (0.0f, amount));
    return juce::Colour ((juce::uint8) (255.0f * k), (juce::uint8) (225.0f * k), (juce::uint8) (46.0f * k), (juce::uint8) 0xff);
}

juce::Colour StylesHelper::withBrightness (juce::Colour colour, float brightness) noexcept
{
    // Black carries no hue or saturation, so a higher brightness turns it into a grey.
    const auto hsb = toHsb (colour);
    return fromHsb (hsb.hue, hsb.saturation, brightness, colour.getAlpha());
}

juce::Colour StylesHelper::withMultipliedBrightness (juce::Colour colour, float factor) noexcept
{
    const auto hsb = toHsb (colour);
    return fromHsb (hsb.hue, hsb.saturation, std::min (hsb.brightness * factor, 1.0f), colour.getAlpha());
}

juce::Colour StylesHelper::withMultipliedSaturation (juce::Colour colour, float factor) noexcept
{
    // A grey has saturation 0, so a finite factor leaves it grey.
    const auto hsb = toHsb (colour);
    return fromHsb (hsb.hue, std::min (hsb.saturation * factor, 1.0f), hsb.brightness, colour.getAlpha());
}

OptionalFont StylesHelper::font (int fontCode)
{
    return Fonts::verdana (fontCode);
}

OptionalFont StylesHelper::font (int fontCode, int styleFlags)
{
    return Fonts::verdana (fontCode, styleFlags);
}
