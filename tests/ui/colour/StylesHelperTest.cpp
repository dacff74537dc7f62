/*
 * Pins down the colour arithmetic to exact bytes: rounding, alpha, the conversion to hue,
 * saturation and brightness and back, and the lighter and darker variants. Most tests run a table
 * of inputs through one helper and compare packed ARGB values, so a change in any channel shows.
 * Rounding differs between helpers: alpha and HSB results round ties to even, while brighter and
 * accentDarker drop the fraction. Keep that difference when changing shared code.
 */
#include "ui/colour/StylesHelper.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
juce::uint32 argbOf (juce::Colour c) { return c.getARGB(); }
} // namespace

TEST (StylesHelper, roundsHalvesToTheEvenNeighbour)
{
    struct Case { float x; int expected; };
    // A tie goes to the even neighbour, so 127.5 rises to 128 but 178.5 falls to 178. Values
    // beyond the range of int stop at its limits, and NaN gives 0, since converting either
    // directly to int is undefined in C++.
    const Case cases[] = {
        { 2.5f, 2 }, { 3.5f, 4 }, { -2.5f, -2 }, { -3.5f, -4 }, { 0.5f, 0 }, { 1.5f, 2 }, { -0.5f, 0 },
        { 2.4f, 2 }, { 2.6f, 3 }, { -2.6f, -3 }, { -2.4f, -2 }, { 0.0f, 0 }, { 127.5f, 128 }, { 178.5f, 178 },
        { 1.0e10f, std::numeric_limits<int>::max() }, { -1.0e10f, std::numeric_limits<int>::min() },
        { std::numeric_limits<float>::quiet_NaN(), 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (StylesHelper::roundToEven (c.x), c.expected) << c.x;
}

TEST (StylesHelper, alphaFractionsBecomeBytesWithTiesToEven)
{
    const juce::Colour white (0xffffffff);
    struct Case { float alpha; juce::uint8 byte; };
    // The fractions the two style sheets use, with the bytes they give.
    const Case cases[] = {
        { 0.02f, 5 }, { 0.05f, 13 }, { 0.06f, 15 }, { 0.07f, 18 }, { 0.1f, 26 }, { 0.12f, 31 }, { 0.13f, 33 },
        { 0.16f, 41 }, { 0.19f, 48 }, { 0.2f, 51 }, { 0.28f, 71 }, { 0.3f, 76 }, { 0.4f, 102 }, { 0.5f, 128 },
        { 0.7f, 178 }, { 0.8f, 204 }, { 0.0f, 0 }, { 1.0f, 255 }, { -1.0f, 0 }, { 7.0f, 255 },
        { std::numeric_limits<float>::quiet_NaN(), 0 },
    };
    for (const auto& c : cases)
    {
        const auto result = StylesHelper::withAlpha (white, c.alpha);
        EXPECT_EQ (result.getAlpha(), c.byte) << c.alpha;
        // The low 24 bits are red, green and blue, which must stay untouched.
        EXPECT_EQ (argbOf (result) & 0xffffffu, 0xffffffu);
    }

    EXPECT_EQ (argbOf (StylesHelper::withAlpha (juce::Colour (0xff102030), 0.5f)), 0x80102030u);
    EXPECT_EQ (argbOf (StylesHelper::opaque (juce::Colour (0x00102030))), 0xff102030u);
    // JUCE's own withAlpha gives the same byte inside 0..1.
    for (const auto& c : cases)
    {
        // JUCE's withAlpha asserts that its fraction lies in 0..1, so the others are skipped; NaN
        // fails both comparisons and is skipped too.
        if (c.alpha >= 0.0f && c.alpha <= 1.0f)
        {
            EXPECT_EQ (white.withAlpha (c.alpha).getAlpha(), c.byte) << c.alpha;
        }
    }
}

TEST (StylesHelper, hsbOfTheAccentAndBack)
{
    const juce::Colour accent (0xffffe12e);
    const auto hsb = StylesHelper::toHsb (accent);
    // The accent's channels are 255, 225 and 46. The spread is 255 - 46 = 209, and green minus
    // blue is 179, which gives the hue within the first of six sectors.
    EXPECT_FLOAT_EQ (hsb.hue, 179.0f / 209.0f / 6.0f);
    EXPECT_FLOAT_EQ (hsb.saturation, 209.0f / 255.0f);
    EXPECT_FLOAT_EQ (hsb.brightness, 1.0f);
    EXPECT_EQ (argbOf (StylesHelper::fromHsb (hsb.hue, hsb.saturation, hsb.brightness, 0xff)), 0xffffe12eu);

    // The wave curve's bypassed colour: the accent desaturated, then darkened.
    const auto pale = StylesHelper::withMultipliedSaturation (accent, 0.2f);
    // Saturation falls from 209/255 to a fifth of that, about 0.164, so blue rises to 255 * (1 -
    // 0.164), or 213 (0xd5). Red, the largest channel, stays at 255.
    EXPECT_EQ (argbOf (pale), 0xfffff9d5u);
    EXPECT_EQ (argbOf (StylesHelper::withMultipliedBrightness (pale, 0.8f)), 0xffccc7aau);

    // Multipliers cap at 1.
    EXPECT_EQ (argbOf (StylesHelper::withMultipliedSaturation (accent, 100.0f)), 0xffffda00u);
    EXPECT_EQ (argbOf (StylesHelper::withMultipliedBrightness (accent, 3.0f)), 0xffffe12eu);
}

TEST (StylesHelper, hsbConversionCoversEverySectorAndKeepsAlpha)
{
    struct Case { juce::uint32 argb; };
    // One colour per hue sector, greys, black and a translucent colour.
    const Case cases[] = { { 0xffff8000 }, { 0xff80ff00 }, { 0xff00ff80 }, { 0xff0080ff }, { 0xff8000ff },
                           { 0xffff0080 }, { 0xff808080 }, { 0xff000000 }, { 0xffffffff }, { 0x66bab5ba },
                           { 0xff19191c }, { 0xccffe12e } };
    for (const auto& c : cases)
    {
        const juce::Colour colour (c.argb);
        const auto hsb = StylesHelper::toHsb (colour);
        EXPECT_GE (hsb.hue, 0.0f);
        EXPECT_LT (hsb.hue, 1.0f);
        // Alpha is not part of the HSB values and is passed separately. The round trip must be
        // exact, which truncating the channels could break.
        EXPECT_EQ (argbOf (StylesHelper::fromHsb (hsb.hue, hsb.saturation, hsb.brightness, colour.getAlpha())), c.argb)
            << std::hex << c.argb;
    }

    EXPECT_EQ (argbOf (StylesHelper::fromHsb (0.25f, 0.0f, 0.5f, 0x80)), 0x80808080u); // 127.5 -> 128
    // Hue is circular: whole turns are dropped, so 1.25 equals 0.25.
    EXPECT_EQ (argbOf (StylesHelper::fromHsb (1.25f, 1.0f, 1.0f, 0xff)), argbOf (StylesHelper::fromHsb (0.25f, 1.0f, 1.0f, 0xff)));
    EXPECT_EQ (argbOf (StylesHelper::fromHsb (0.0f, 1.0f, 2.0f, 0xff)), 0xffff0000u);  // brightness clamps
    EXPECT_EQ (argbOf (StylesHelper::fromHsb (0.0f, 5.0f, 1.0f, 0xff)), 0xffff0000u);  // saturation caps
}

TEST (StylesHelper, withBrightnessOfBlackIsAGrey)
{
    // Black has no saturation, so raising its brightness gives a neutral grey and no tint; alpha
    // is kept.
    EXPECT_EQ (argbOf (StylesHelper::withBrightness (juce::Colour (0xff000000), 0.5f)), 0xff808080u);
    EXPECT_EQ (argbOf (StylesHelper::withBrightness (juce::Colour (0x40000000), 1.0f)), 0x40ffffffu);
    EXPECT_EQ (argbOf (StylesHelper::withBrightness (juce::Colour (0xffff0000), 0.5f)), 0xff800000u);
}

TEST (StylesHelper, brighterMovesChannelsTowardsWhite)
{
    struct Case { juce::uint32 colour; float amount; juce::uint32 expected; };
    // The distance to 255 is divided by 1 + amount: for 0x87 (135) and 0.5 that is 255 - 120 / 1.5
    // = 175, or 0xaf. Black with 1.0 gives 127.5, cut to 127 (0x7f). An infinite amount leaves no
    // distance, hence white.
    const Case cases[] = {
        { 0xff878387, 0.5f, 0xffafacaf },
        { 0xff878387, 0.7f, 0xffb8b6b8 },
        { 0xff878387, 0.0f, 0xff878387 },
        { 0xff878387, -0.5f, 0xff878387 }, // negative amounts change nothing
        { 0x80000000, 1.0f, 0x807f7f7f },  // alpha kept
        { 0xff102030, std::numeric_limits<float>::infinity(), 0xffffffff },
    };
    for (const auto& c : cases)
        EXPECT_EQ (argbOf (StylesHelper::brighter (juce::Colour (c.colour), c.amount)), c.expected) << c.amount;
}

TEST (StylesHelper, accentDarkerScalesTheAccent)
{
    struct Case { float amount; juce::uint32 expected; };
    // Channels are divided by 1 + amount and cut to whole numbers: 3.0 turns 255, 225 and 46 into
    // 63, 56 and 11. A negative amount counts as 0; otherwise -3.0 would give a negative factor.
    const Case cases[] = { { 0.0f, 0xffffe12e }, { 1.0f, 0xff7f7017 }, { -3.0f, 0xffffe12e }, { 3.0f, 0xff3f380b } };
    for (const auto& c : cases)
        EXPECT_EQ (argbOf (StylesHelper::accentDarker (c.amount)), c.expected) << c.amount;
}
