#pragma once

#include <juce_graphics/juce_graphics.h>

// The product's one typeface, "Verdana", by font code or by face. The code
// table gives the heights the style sheets use; code 0 and any code outside
// the table give height 10. Any thread (fonts are plain values).
class Fonts
{
public:
    static const juce::String& familyName();

    // The height of a font code.
    static float heightOf (int fontCode) noexcept;

    // "Verdana" at the height of the code, with juce::Font style flags.
    static juce::Font verdana (int fontCode, int styleFlags = juce::Font::plain);

    // "Verdana" in a named face ("Bold", "Regular") at a height.
    static juce::Font verdana (const juce::String& styleName, float height);
};
