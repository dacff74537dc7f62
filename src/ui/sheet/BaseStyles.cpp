/*
 * Each call builds a new attribute list from key and value pairs, so an overridden colour function
 * takes effect on the next call. Accent, text, highlight and background colours come through
 * virtual functions, while the whites and greys are literals that such an override does not reach.
 * Related looks, such as a label and its background or a text with its emphasis and links, are
 * separate functions whose values have to be kept in step by hand. Emphasis styles return a set of
 * one list, link styles a set of two.
 */
#include "ui/sheet/BaseStyles.h"

#include "ui/font/Fonts.h"
#include "ui/style/ElementAttributes.h"

namespace
{
using Borders = juce::BorderSize<float>;
using J = juce::Justification;

const juce::Colour white (0xffffffff);
// Alpha is zero, so a fill in this colour paints nothing.
const juce::Colour transparentBlack (0x00000000);
} // namespace

// Goes through the virtual accentColour, so a sheet that overrides the accent moves the highlight
// with it.
juce::Colour BaseStyles::highlightColour() const
{
    return accentColour().withAlpha (0.8f);
}

// At rest the icon is white at about 7% (0x12 is 18 of 255). ON turns it dark, because
// iconButtonBackground fills with the accent in that state.
AttributeList BaseStyles::iconButton() const
{
    return AttributeList::fromEntries ({
        { SvgElementAttributes::NORMAL, argb (0x12ffffff) },
        { SvgElementAttributes::ON, argb (0xff19191c) },
        { SvgElementAttributes::DISABLED, withAlpha (white, 0.05f) },
    });
}

// The white fill grows from about 4% (0x0a is 10 of 255) to 7% and 13% before ON replaces it with
// the accent.
AttributeList BaseStyles::iconButtonBackground() const
{
    return AttributeList::fromEntries ({
        { BackgroundElementAttributes::NORMAL, argb (0x0affffff) },
        { BackgroundElementAttributes::OVER, withAlpha (white, 0.07f) },
        { BackgroundElementAttributes::DOWN, withAlpha (white, 0.13f) },
        { BackgroundElementAttributes::ON, accentColour() },
    });
}

AttributeList BaseStyles::menuItemIcon() const
{
    return AttributeList::fromEntries ({ { SvgElementAttributes::JUSTIFICATION, J::topLeft } });
}

AttributeList BaseStyles::accentIcon() const
{
    // The cast picks the overload of withAlpha that takes 0 to 255; a plain int would be ambiguous
    // between it and the float one. 178 of 255 is about 70%, the strength plainIcon uses at rest.
    return AttributeList::fromEntries ({
        { SvgElementAttributes::NORMAL, accentColour().withAlpha ((juce::uint8) 178) },
        { SvgElementAttributes::OVER, accentColour() },
    });
}

AttributeList BaseStyles::plainIcon() const
{
    return AttributeList::fromEntries ({
        { SvgElementAttributes::NORMAL, withAlpha (white, 0.7f) },
        { SvgElementAttributes::OVER, white },
    });
}

// The borders run top, left, bottom, right, so the content is inset by 2 at the top and 3 at the
// left.
AttributeList BaseStyles::popupMenu() const
{
    return AttributeList::fromEntries ({
        { MenuBuilderAttributes::JUSTIFICATION, J::topLeft },
        { MenuBuilderAttributes::BORDERS, Borders (2, 3, 0, 0) },
    });
}

AttributeList BaseStyles::infoText() const
{
    return AttributeList::fromEntries ({
        { TextElementAttributes::FONT, 2 },
        { TextElementAttributes::BORDERS, Borders (0, 0, 0, 0) },
        { TextElementAttributes::JUSTIFICATION, J::topLeft },
        { TextElementAttributes::COLOUR, textColour() },
    });
}

// Takes the same textColour as infoText, so emphasis differs from the body in font alone.
AttributeListSet BaseStyles::infoTextEmphasis() const
{
    return { AttributeList::fromEntries ({
        { TextElementKindAttributes::KIND_FONT, Fonts::verdana ("Bold", 13.8f) },
        { TextElementKindAttributes::KIND_COLOUR, textColour() },
    }) };
}

// Both ends come from backgroundColour and differ in alpha, so the fade still ends in the right
// tint when a sheet overrides the background.
AttributeList BaseStyles::fadeGradient() const
{
    return AttributeList::fromEntries ({
        { GradientElementAttributes::A, backgroundColour() },
        { GradientElementAttributes::B, withAlpha (backgroundColour(), 0.0f) },
    });
}

// 18 ms per pixel comes to about 56 pixels a second.
AttributeList BaseStyles::tipView() const
{
    return AttributeList::fromEntries ({
        { TipViewAttributes::MILLISECONDS_PER_PIXEL, 18 },
        { TipViewAttributes::SCROLL_DELAY, 1500 },
        { TipViewAttributes::BLEND_WIDTH, 15 },
        { TipViewAttributes::JUSTIFICATION, J::centredLeft },
    });
}

AttributeList BaseStyles::tipBackground() const
{
    return AttributeList::fromEntries ({ { BackgroundElementAttributes::NORMAL, transparentBlack } });
}

// Uses white at 70% rather than textColour, so overriding the text colour changes infoText but not
// the dialogs.
AttributeList BaseStyles::dialogText() const
{
    return AttributeList::fromEntries ({
        { TextElementAttributes::FONT, 4 },
        { TextElementAttributes::BORDERS, Borders (0, 0, 0, 0) },
        { TextElementAttributes::JUSTIFICATION, J::topLeft },
        { TextElementAttributes::COLOUR, withAlpha (white, 0.7f) },
    });
}

// Stands out from dialogText in two ways: a bold font and white at 80% instead of 70%.
AttributeListSet BaseStyles::dialogTextEmphasis() const
{
    return { AttributeList::fromEntries ({
        { TextElementKindAttributes::KIND_FONT, Fonts::verdana ("Bold", 14.8f) },
        { TextElementKindAttributes::KIND_COLOUR, withAlpha (white, 0.8f) },
    }) };
}

// The first list carries highlightColour and the second highlightOverColour. With the stock
// colours a link goes from the accent at 80% to the full accent.
AttributeListSet BaseStyles::dialogTextLink() const
{
    return {
        AttributeList::fromEntries ({
            { TextElementKindAttributes::KIND_FONT, Fonts::verdana ("Regular", 14.8f) },
            { TextElementKindAttributes::KIND_COLOUR, highlightColour() },
        }),
        AttributeList::fromEntries ({
            { TextElementKindAttributes::KIND_FONT, 4 },
            { TextElementKindAttributes::KIND_COLOUR, highlightOverColour() },
        }),
    };
}

// The grey is written out here and again in dialogNoteEmphasis; change both, or bold words in a
// note get a different shade.
AttributeList BaseStyles::dialogNote() const
{
    return AttributeList::fromEntries ({
        { TextElementAttributes::FONT, 2 },
        { TextElementAttributes::BORDERS, Borders (0, 0, 0, 0) },
        { TextElementAttributes::JUSTIFICATION, J::topLeft },
        { TextElementAttributes::COLOUR, argb (0xff878889) },
    });
}

AttributeListSet BaseStyles::dialogNoteEmphasis() const
{
    return { AttributeList::fromEntries ({
        { TextElementKindAttributes::KIND_FONT, Fonts::verdana ("Bold", 13.8f) },
        { TextElementKindAttributes::KIND_COLOUR, argb (0xff878889) },
    }) };
}

// Both lists use the font of dialogNote, so the two differ in colour only and the text keeps its
// width when one replaces the other.
AttributeListSet BaseStyles::dialogNoteLink() const
{
    return {
        AttributeList::fromEntries ({
            { TextElementKindAttributes::KIND_FONT, 2 },
            { TextElementKindAttributes::KIND_COLOUR, highlightColour() },
        }),
        AttributeList::fromEntries ({
            { TextElementKindAttributes::KIND_FONT, 2 },
            { TextElementKindAttributes::KIND_COLOUR, highlightOverColour() },
        }),
    };
}

// Only the resting and disabled labels are dimmed. The remaining states share full white, and
// dialogButtonBackground tells them apart.
AttributeList BaseStyles::dialogButtonLabel() const
{
    return AttributeList::fromEntries ({
        { LabelElementAttributes::FONT, 2 },
        { LabelElementAttributes::JUSTIFICATION, J::centred },
        { LabelElementAttributes::NORMAL, withAlpha (white, 0.7f) },
        { LabelElementAttributes::OVER, white },
        { LabelElementAttributes::DOWN, white },
        { LabelElementAttributes::ON, white },
        { LabelElementAttributes::ON_OVER, white },
        { LabelElementAttributes::ON_DOWN, white },
        { LabelElementAttributes::DISABLED, withAlpha (white, 0.28f) },
    });
}

// The states form a ladder of white with steps of about 3%: 4% at rest (0x0a), then 7, 10, 13, 16
// and 19% up to ON_DOWN. Disabled lies below the ladder at 2%. A new value should keep this order,
// since the label is plain white in the active states.
AttributeList BaseStyles::dialogButtonBackground() const
{
    return AttributeList::fromEntries ({
        { BackgroundElementAttributes::CORNERS, Corners::rounded (3.0f) },
        { BackgroundElementAttributes::NORMAL, argb (0x0affffff) },
        { BackgroundElementAttributes::OVER, withAlpha (white, 0.07f) },
        { BackgroundElementAttributes::DOWN, withAlpha (white, 0.1f) },
        { BackgroundElementAttributes::ON, withAlpha (white, 0.13f) },
        { BackgroundElementAttributes::ON_OVER, withAlpha (white, 0.16f) },
        { BackgroundElementAttributes::ON_DOWN, withAlpha (white, 0.19f) },
        { BackgroundElementAttributes::DISABLED, withAlpha (white, 0.02f) },
    });
}

AttributeList BaseStyles::dialogTitle() const
{
    return AttributeList::fromEntries ({
        { LabelElementAttributes::FONT, Fonts::verdana ("Bold", 14.8f) },
        { LabelElementAttributes::JUSTIFICATION, J::topLeft },
        { LabelElementAttributes::NORMAL, accentColour() },
    });
}

// 0xd9 is 217 of 255, so the black covers about 85% and what lies behind still shows faintly.
AttributeList BaseStyles::dialogShade() const
{
    return AttributeList::fromEntries ({ { BoxAttributes::BACK, argb (0xd9000000) } });
}

AttributeList BaseStyles::dialogPanel() const
{
    return AttributeList::fromEntries ({ { BoxAttributes::BACK, argb (0xff19191c) } });
}

AttributeList BaseStyles::selectorPanel() const
{
    return AttributeList::fromEntries ({
        { BoxAttributes::BACK, argb (0xff29292c) },
        { BoxAttributes::CORNERS, Corners::rounded (3.0f) },
    });
}

// The bottom border of 26 keeps the caption in the upper part of its bounds. With bounds 50 high,
// the caption gets 1 to 24 and selectorValue, with top 20 and bottom 5, gets 20 to 45. Both have a
// left border of 7, which lines their texts up.
AttributeList BaseStyles::selectorCaption() const
{
    return AttributeList::fromEntries ({
        { LabelElementAttributes::FONT, 1 },
        { LabelElementAttributes::BORDERS, Borders (1, 7, 26, 7) },
        { LabelElementAttributes::JUSTIFICATION, J::bottomLeft },
        { LabelElementAttributes::NORMAL, argb (0xff969696) },
    });
}

// The resting colour is white with zero alpha, so the arrow is invisible until the pointer is over
// it, it is pressed or it is on.
AttributeList BaseStyles::selectorArrow() const
{
    return AttributeList::fromEntries ({
        { SvgElementAttributes::NORMAL, argb (0x00ffffff) },
        { SvgElementAttributes::OVER, white },
        { SvgElementAttributes::DOWN, white },
        { SvgElementAttributes::ON, white },
        { SvgElementAttributes::ON_OVER, white },
        { SvgElementAttributes::ON_DOWN, white },
        { SvgElementAttributes::BORDERS, Borders (0, 0, 2, 0) },
        { SvgElementAttributes::JUSTIFICATION, J::bottomRight },
    });
}

// The on state shows here as accent text, because selectorBackground looks the same on and off.
// The disabled grey equals the caption's.
AttributeList BaseStyles::selectorValue() const
{
    return AttributeList::fromEntries ({
        { LabelElementAttributes::FONT, 4 },
        { LabelElementAttributes::BORDERS, Borders (20, 7, 5, 2) },
        { LabelElementAttributes::JUSTIFICATION, J::centredLeft },
        { LabelElementAttributes::NORMAL, white },
        { LabelElementAttributes::ON, accentColour() },
        { LabelElementAttributes::DISABLED, argb (0xff969696) },
    });
}

// The three ON entries repeat the three off entries. The disabled fill is the colour of
// selectorPanel, so a disabled row blends into its panel.
AttributeList BaseStyles::selectorBackground() const
{
    return AttributeList::fromEntries ({
        { BackgroundElementAttributes::NORMAL, transparentBlack },
        { BackgroundElementAttributes::OVER, withAlpha (white, 0.07f) },
        { BackgroundElementAttributes::DOWN, withAlpha (white, 0.13f) },
        { BackgroundElementAttributes::ON, transparentBlack },
        { BackgroundElementAttributes::ON_OVER, withAlpha (white, 0.07f) },
        { BackgroundElementAttributes::ON_DOWN, withAlpha (white, 0.13f) },
        { BackgroundElementAttributes::DISABLED, opaque (argb (0xff29292c)) },
        { BackgroundElementAttributes::CORNERS, Corners::rounded (3.0f) },
    });
}
