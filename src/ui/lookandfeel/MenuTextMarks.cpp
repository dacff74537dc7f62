/*
 * Leading marks are cut off a text in place, and takeNumber and takeColour build on take and then
 * read the value behind the mark.
 */
#include "ui/lookandfeel/MenuTextMarks.h"

bool MenuTextMarks::take (juce::String& text, const juce::String& mark)
{
    if (mark.isEmpty() || ! text.startsWith (mark))
        return false;
    text = text.substring (mark.length());
    return true;
}

// With the mark "#{" and the closing '}', "#{12}Cut" returns 12 and leaves "Cut".
std::optional<int> MenuTextMarks::takeNumber (juce::String& text, const juce::String& mark, juce::juce_wchar close)
{
    if (! take (text, mark))
        return std::nullopt;

    const auto end = text.indexOfChar (close);
    if (end < 0)
        return 0;

    const auto number = text.substring (0, end).getIntValue();
    text = text.substring (end + 1);
    return number;
}

std::optional<juce::Colour> MenuTextMarks::takeColour (juce::String& text, const juce::String& mark)
{
    if (! take (text, mark))
        return std::nullopt;

    // A text shorter than eight characters gives up all it has, and the colour comes from those
    // digits alone.
    const auto digits = text.substring (0, 8);
    text = text.substring (8);
    return juce::Colour ((juce::uint32) digits.getHexValue32());
}

juce::String MenuTextMarks::withoutLeadingMarks (const juce::String& text)
{
    auto rest = text;
    // Marks may come in any order, so passes repeat until one removes nothing: "#(20)[]Name"
    // becomes "[]Name", then "Name". The loop ends because each removal shortens the text.
    for (;;)
    {
        const auto before = rest.length();
        take (rest, "[]");
        takeNumber (rest, "#{", '}');
        takeNumber (rest, "#<", '>');
        takeNumber (rest, "#(", ')');
        takeColour (rest, "#=");
        takeColour (rest, "#%");
        // A spacer mark with its height letter or number.
        if (take (rest, "##"))
            while (rest.isNotEmpty() && (rest[0] == 't' || rest[0] == 'b' || juce::CharacterFunctions::isDigit (rest[0])))
                rest = rest.substring (1);
        if (rest.length() == before)
            return rest;
    }
}
