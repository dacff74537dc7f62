/*
 * Checks how attribute lists are built, read and merged, and how corners work out their radius.
 * While a list is being built the earlier entry for a key stays, but in a merge the argument's
 * value wins, so the two cases are tested apart. A typed find returns a pointer, null when the
 * list has no value of that type, and the tests dereference it directly where a value must exist.
 */
#include "ui/font/Fonts.h"
#include "ui/style/AttributeList.h"
#include "ui/style/ElementAttributes.h"

#include <gtest/gtest.h>

TEST (AttributeList, theFirstEntryOfAKeyWins)
{
    const auto list = AttributeList::fromEntries ({
        { BoxAttributes::BACK, juce::Colour (0xffff0000) },
        { BoxAttributes::BACK, juce::Colour (0xff0000ff) },
        { BoxAttributes::CORNERS, Corners::rounded (3.0f) },
    });
    ASSERT_EQ (list.size(), 2u);
    EXPECT_EQ (*list.find (BoxAttributes::BACK), juce::Colour (0xffff0000));
    EXPECT_EQ (*list.find (BoxAttributes::CORNERS), Corners::rounded (3.0f));
}

TEST (AttributeList, aSameAsEntryCopiesWhatTheListHoldsAtThatPoint)
{
    using L = LabelElementAttributes;
    // Entries are applied in order, so a same-as entry sees just what stands above it: OVER copies
    // 0xff111111 from NORMAL, while DOWN asks for ON before ON exists. Five entries leave four
    // keys.
    const auto list = AttributeList::fromEntries ({
        { L::NORMAL, juce::Colour (0xff111111) },
        AttributeEntry::sameAs (L::OVER, L::NORMAL),
        AttributeEntry::sameAs (L::DOWN, L::ON), // ON comes later: empty value
        { L::ON, juce::Colour (0xff222222) },
        { L::OVER, juce::Colour (0xff333333) },  // OVER was already set
    });
    EXPECT_EQ (list.size(), 4u);
    EXPECT_EQ (*list.find (L::OVER), juce::Colour (0xff111111));

    // The empty value is in the list, but not as a colour.
    EXPECT_TRUE (list.contains (L::DOWN));
    // The typed find gives null for the empty value, as it would for a missing colour. The lookup
    // by id still reaches the stored value, whose index 0 marks it as empty.
    EXPECT_EQ (list.find (L::DOWN), nullptr);
    EXPECT_EQ (list.find (L::DOWN.id())->index(), 0u);
}

TEST (AttributeList, mergingSetsTheOtherListsValuesOverThisOne)
{
    const auto red = AttributeList::fromEntries ({ { BoxAttributes::BACK, juce::Colour (0xffff0000) } });
    const auto blue = AttributeList::fromEntries ({
        { BoxAttributes::BACK, juce::Colour (0xff0000ff) },
        { BoxAttributes::CORNERS, Corners { 4.0f, true, false, true, false } },
    });

    const auto merged = red.merged (blue);
    EXPECT_EQ (*merged.find (BoxAttributes::BACK), juce::Colour (0xff0000ff));
    EXPECT_EQ (*merged.find (BoxAttributes::CORNERS), (Corners { 4.0f, true, false, true, false }));
    EXPECT_EQ (*red.find (BoxAttributes::BACK), juce::Colour (0xffff0000)); // the original is left alone
    EXPECT_EQ (red.size(), 1u);

    auto inPlace = red;
    // The receiver is the list that changes, and the argument's values win as in merged, so
    // inPlace ends up with blue's back colour.
    inPlace.mergeInto (blue);
    EXPECT_EQ (inPlace, merged);
    EXPECT_EQ (blue.merged (red).find (BoxAttributes::BACK)->getARGB(), 0xffff0000u);
    EXPECT_EQ (blue.merged (AttributeList()), blue);
}

TEST (AttributeList, entriesBuildTheValueTheirAttributeHolds)
{
    const Palette twoColours { { 1, juce::Colour (0xff333333) }, { 2, juce::Colour (0xff1b1b1b) } };
    // Some values are converted on the way in: a single colour becomes a palette holding it under
    // key 0, and the int 4 becomes Fonts::verdana (4).
    const auto list = AttributeList::fromEntries ({
        { SvgElementAttributes::NORMAL, juce::Colour (0xffbab5ba) },
        { SvgElementAttributes::OVER, twoColours },
        { LabelElementAttributes::FONT, 4 },
        { TextElementAttributes::FONT, Fonts::verdana ("Bold", 13.8f) },
        { TextElementKindAttributes::KIND_FONT, OptionalFont() },
        { TipViewAttributes::JUSTIFICATION, juce::Justification::centred },
        { RingElementAttributes::WIDTH, 7.0f },
        { MenuBuilderAttributes::USE_FULL_AREA, true },
        { LayerAttributes::COLOUR, LayerColour { juce::Colour (0x66ffe12e), std::nullopt } },
    });

    EXPECT_EQ (*list.find (SvgElementAttributes::NORMAL), (Palette { { 0, juce::Colour (0xffbab5ba) } }));
    EXPECT_EQ (*list.find (SvgElementAttributes::OVER), twoColours);
    EXPECT_EQ (*list.find (LabelElementAttributes::FONT), Fonts::verdana (4));
    EXPECT_EQ (list.find (TextElementAttributes::FONT)->value().getTypefaceStyle(), "Bold");
    // The pointer tells whether the attribute is in the list, the optional behind it whether a
    // font was given. This check comes first because the next line dereferences the pointer.
    ASSERT_NE (list.find (TextElementKindAttributes::KIND_FONT), nullptr);
    EXPECT_FALSE (list.find (TextElementKindAttributes::KIND_FONT)->has_value());
    EXPECT_EQ (*list.find (TipViewAttributes::JUSTIFICATION), juce::Justification (36));
    EXPECT_EQ (*list.find (RingElementAttributes::WIDTH), 7.0f);
    EXPECT_TRUE (*list.find (MenuBuilderAttributes::USE_FULL_AREA));
    EXPECT_EQ (list.find (LayerAttributes::COLOUR)->colour, juce::Colour (0x66ffe12e));
}

TEST (AttributeList, missingFontsAndPalettesReadAsTheSharedEmptyValues)
{
    EXPECT_FALSE (noFont().has_value());
    EXPECT_TRUE (emptyPalette().empty());
    EXPECT_EQ (&noFont(), &noFont());
    EXPECT_EQ (&emptyPalette(), &emptyPalette());
}

TEST (Corners, fullRoundIsHalfTheSmallerSide)
{
    const auto full = Corners::rounded (Corners::fullRound);
    // The marker is the lowest finite float. For it radiusFor takes half the smaller side, here
    // min (40, 20) / 2 = 10, while an ordinary radius of 5 comes back unchanged.
    EXPECT_EQ (Corners::fullRound, -3.4028235e38f);
    EXPECT_FLOAT_EQ (full.radiusFor (40.0f, 20.0f), 10.0f);
    EXPECT_FLOAT_EQ (full.radiusFor (20.0f, 40.0f), 10.0f);
    EXPECT_FLOAT_EQ (Corners::rounded (5.0f).radiusFor (40.0f, 20.0f), 5.0f);
    EXPECT_FALSE (full.isSquare());

    EXPECT_TRUE (Corners {}.isSquare());
    EXPECT_TRUE ((Corners { 5.0f, false, false, false, false }.isSquare()));
    EXPECT_FALSE ((Corners { 2.0f, true, false, false, true }.isSquare()));
}
