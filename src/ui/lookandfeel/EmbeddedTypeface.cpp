/*
 * Two typefaces are created from font data linked into the program, each on the first call that
 * needs it, and forFont picks between them by the font's family and style.
 */
#include "ui/lookandfeel/EmbeddedTypeface.h"

#include "ui/font/Fonts.h"

#include <TidewellPictures.h>

juce::Typeface::Ptr EmbeddedTypeface::regular()
{
    static const juce::Typeface::Ptr face = juce::Typeface::createSystemTypefaceFor (
        TidewellPictures::DejaVuSans_ttf, (size_t) TidewellPictures::DejaVuSans_ttfSize);
    return face;
}

juce::Typeface::Ptr EmbeddedTypeface::bold()
{
    static const juce::Typeface::Ptr face = juce::Typeface::createSystemTypefaceFor (
        TidewellPictures::DejaVuSansBold_ttf, (size_t) TidewellPictures::DejaVuSansBold_ttfSize);
    return face;
}

juce::Typeface::Ptr EmbeddedTypeface::forFont (const juce::Font& font)
{
    if (font.getTypefaceName() != Fonts::familyName())
        return nullptr;
    // The style name is checked besides the bold flag, ignoring case, so a style such as
    // "SemiBold" also gets the bold face.
    const auto boldStyle = font.isBold() || font.getTypefaceStyle().containsIgnoreCase ("bold");
    return boldStyle ? bold() : regular();
}
