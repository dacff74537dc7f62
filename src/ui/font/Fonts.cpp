/*
 * Builds fonts of one family, sized either by a code looked up in a fixed table or by a height
 * passed in directly. Both ways share the one family name string.
 */
#include "ui/font/Fonts.h"

const juce::String& Fonts::familyName()
{
    static const juce::String name ("Verdana");
    return name;
}

float Fonts::heightOf (int fontCode) noexcept
{
    // Codes 2 and 3 share a height.
    switch (fontCode)
    {
        case 1: return 11.4f;
        case 2:
        case 3: return 13.8f;
        case 4: return 14.8f;
        case 5: return 18.8f;
        case 6: return 31.8f;
        case 7: return 12.8f;
        case 8: return 12.0f;
        case 9: return 21.0f;
        default: return 10.0f;
    }
}

juce::Font Fonts::verdana (int fontCode, int styleFlags)
{
    return juce::Font (familyName(), heightOf (fontCode), styleFlags);
}

juce::Font Fonts::verdana (const juce::String& styleName, float height)
{
    return juce::Font (familyName(), styleName, height);
}
