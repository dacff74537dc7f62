/*
 * Brings the palette and font shorthands to one stored form. A single colour becomes a palette
 * with one item for index 0, and a font code or font becomes a filled OptionalFont, before the
 * delegated constructor stores it.
 */
#include "ui/style/AttributeEntry.h"

#include "ui/font/Fonts.h"

AttributeEntry::AttributeEntry (const PaletteAttribute& attribute, Palette palette)
    : key (attribute.id()), value (std::move (palette))
{
}

AttributeEntry::AttributeEntry (const PaletteAttribute& attribute, juce::Colour colour)
    : AttributeEntry (attribute, Palette { IndexedColour { 0, colour } })
{
}

AttributeEntry::AttributeEntry (const FontAttribute& attribute, int fontCode)
    : AttributeEntry (attribute, OptionalFont (Fonts::verdana (fontCode)))
{
}

AttributeEntry::AttributeEntry (const FontAttribute& attribute, const juce::Font& font)
    : AttributeEntry (attribute, OptionalFont (font))
{
}

// The index names alternative 6 outright, so an empty font is still stored as a font and not as
// the no-value state.
AttributeEntry::AttributeEntry (const FontAttribute& attribute, OptionalFont font)
    : key (attribute.id()), value (std::in_place_index<6>, std::move (font))
{
}
