#include "ui/lookandfeel/MenuTextMarks.h"

bool MenuTextMarks::take (juce::String& text, const juce::String& mark)
{
    if (mark.isEmpty() || ! text.startsWith (mark))
        return false;
    text = text.substring (mark.length());
    return true;
}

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

    const auto digits = text.substring (0, 8);
    text = text.substring (8);
    return juce::Colour ((juce::uint32) digits.getHexValue32());
}
