#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

// The marks a menu item or header text may begin with, through which menu
// builders ask for spacers, header styles, widths, heights and colours. Each
// reader removes its mark (and what belongs to it) when the text starts with
// it. Stateless; message thread.
class MenuTextMarks
{
public:
    // Removes `mark` at the start; true when it was there.
    static bool take (juce::String& text, const juce::String& mark);

    // `mark`, a decimal number and `close`: the number. Without the closing
    // character the number counts as 0 and only the mark is removed.
    static std::optional<int> takeNumber (juce::String& text, const juce::String& mark, juce::juce_wchar close);

    // `mark` and eight hexadecimal digits AARRGGBB: the colour. The eight
    // characters after the mark are always removed.
    static std::optional<juce::Colour> takeColour (juce::String& text, const juce::String& mark);

    // The text without the mark sequences it begins with, for names from
    // outside (MIDI devices, program names) that menus show as they are.
    static juce::String withoutLeadingMarks (const juce::String& text);
};
