#pragma once

#include <juce_core/juce_core.h>

// The markup of the editor's dialog and message texts: "[shown|kind|...]"
// marks a region (a link, an emphasised word), and "^" makes the character
// after it plain. Text that comes from outside (file paths, names read from
// presets, device names, exception messages) goes through `escape` before it
// is put into such a text, so it shows as written and cannot plant links.
// Built-in texts keep their markup. Pure functions, any thread.
namespace TextMarkup
{
constexpr juce::juce_wchar escapeCharacter = '^';

// The text with the escape character before every "[", "]", "|" and "^".
juce::String escape (const juce::String& text);

juce::StringArray escape (const juce::StringArray& texts);
} // namespace TextMarkup
