/*
 * Finds names between braces by plain index scanning over UTF-32 characters. find goes from one
 * opening brace to the next, bracedLength measures the candidate there, and the character tests
 * decide how far its name runs. A juce::String goes through toCharacters first, so starts, lengths
 * and cuts all count whole characters. No state is kept between calls.
 */
#include "editor/text/BracedNames.h"

namespace BracedNames
{
Characters toCharacters (const juce::String& text)
{
    Characters result;
    result.reserve ((size_t) text.length());
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        result.push_back (p.getAndAdvance());
    return result;
}

juce::String toString (const Characters& characters)
{
    return toString (characters, 0, characters.size());
}

juce::String toString (const Characters& characters, size_t start, size_t length)
{
    // Clamping start first keeps the subtraction below from wrapping around: with 5 characters,
    // start 7 and length 3 become 5 and 0, an empty string.
    start = std::min (start, characters.size());
    length = std::min (length, characters.size() - start);
    // The copy puts a terminating zero right after the part, which the UTF-32 pointer needs to
    // find its end.
    const Characters part (characters, start, length);
    return juce::String (juce::CharPointer_UTF32 (part.c_str()));
}

bool isNameStart (juce::juce_wchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isNameCharacter (juce::juce_wchar c)
{
    return isNameStart (c) || (c >= '0' && c <= '9');
}

bool isName (const juce::String& text)
{
    auto p = text.getCharPointer();
    // For an empty text this reads the terminating zero, which starts no name, so the result is
    // false.
    if (! isNameStart (*p))
        return false;
    for (++p; ! p.isEmpty(); ++p)
        if (! isNameCharacter (*p))
            return false;
    return true;
}

namespace
{
// Length of the braced name whose opening brace is at `brace`, 0 when none.
size_t bracedLength (const Characters& text, size_t brace, juce::juce_wchar marker)
{
    if (brace >= text.size() || text[brace] != '{')
        return 0;

    auto i = brace + 1;
    if (marker != 0)
    {
        if (i >= text.size() || text[i] != marker)
            return 0;
        ++i;
    }

    if (i >= text.size() || ! isNameStart (text[i]))
        return 0;
    while (i < text.size() && isNameCharacter (text[i]))
        ++i;

    if (i >= text.size() || text[i] != '}')
        return 0;
    // For "{ab}" at position 4, i stops on the closing brace at 7, giving a length of 4.
    return i + 1 - brace;
}
} // namespace

std::optional<Match> find (const Characters& text, size_t from, juce::juce_wchar marker)
{
    const auto nameOffset = marker != 0 ? 2u : 1u;

    for (auto brace = from; brace < text.size(); ++brace)
    {
        if (text[brace] != '{' || (brace > from && text[brace - 1] == '\\'))
            continue;

        // With "{@ab}" at 0 the length is 5 and nameOffset 2, so the name is the 5 - 2 - 1 = 2
        // characters from position 2.
        if (const auto length = bracedLength (text, brace, marker); length > 0)
            return Match { brace, length, toString (text, brace + nameOffset, length - nameOffset - 1) };
    }
    return std::nullopt;
}
} // namespace BracedNames
