/*
 * Copies text one code point at a time and puts the escape character before each markup character,
 * so a[b becomes a^[b. Escape a text once only: a second pass escapes the escapes and turns ^[
 * into ^^^[.
 */
#include "framework/text/TextMarkup.h"

namespace TextMarkup
{
juce::String escape (const juce::String& text)
{
    // Text without markup characters is returned as it is, with no rebuilding.
    if (! text.containsAnyOf ("[]|^"))
        return text;

    juce::String result;
    result.preallocateBytes (text.getNumBytesAsUTF8() + 16);
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c == '[' || c == ']' || c == '|' || c == escapeCharacter)
            result << juce::String::charToString (escapeCharacter);
        result << juce::String::charToString (c);
    }
    return result;
}

juce::StringArray escape (const juce::StringArray& texts)
{
    juce::StringArray result;
    for (const auto& text : texts)
        result.add (escape (text));
    return result;
}
} // namespace TextMarkup
