/*
 * Checks the mapping from numeric font codes to Verdana heights, including the fallback height of
 * 10 for codes without an entry. It then checks that fonts asked for by code, by face name and
 * through the style sheet shorthand compare equal.
 */
#include "ui/font/Fonts.h"
#include "ui/colour/StylesHelper.h"

#include <gtest/gtest.h>

TEST (Fonts, fontCodesGiveTheirVerdanaHeights)
{
    struct Case { int code; float height; };
    // Codes 2 and 3 share a height. The extreme integers make sure that a code is range-checked
    // before it is used as an index.
    const Case cases[] = { { 1, 11.4f }, { 2, 13.8f }, { 3, 13.8f }, { 4, 14.8f }, { 5, 18.8f }, { 6, 31.8f },
                           { 7, 12.8f }, { 8, 12.0f }, { 9, 21.0f },
                           // code 0 and anything outside the table
                           { 0, 10.0f }, { -1, 10.0f }, { 10, 10.0f }, { 12, 10.0f },
                           { std::numeric_limits<int>::min(), 10.0f }, { std::numeric_limits<int>::max(), 10.0f } };
    for (const auto& c : cases)
    {
        const auto font = Fonts::verdana (c.code);
        EXPECT_EQ (font.getTypefaceName(), "Verdana") << c.code;
        EXPECT_FLOAT_EQ (font.getHeight(), c.height) << c.code;
        EXPECT_EQ (font.getStyleFlags(), juce::Font::plain) << c.code;
    }
}

TEST (Fonts, styleFlagsAndNamedFacesMatch)
{
    const auto bold = Fonts::verdana (2, juce::Font::bold);
    EXPECT_TRUE (bold.isBold());
    EXPECT_FLOAT_EQ (bold.getHeight(), 13.8f);
    EXPECT_EQ (bold, Fonts::verdana ("Bold", 13.8f));
    EXPECT_EQ (Fonts::verdana (4), Fonts::verdana ("Regular", 14.8f));
    // The heights agree, so only the weight can make these differ.
    EXPECT_NE (Fonts::verdana (4), Fonts::verdana ("Bold", 14.8f));

    // The sheets' shorthands are the same fonts, as optional fonts.
    EXPECT_EQ (StylesHelper::font (3), Fonts::verdana (3));
    // An empty optional equals no font, so this also proves that a value is present.
    EXPECT_EQ (StylesHelper::font (1, juce::Font::bold), Fonts::verdana ("Bold", 11.4f));
}
