/*
 * Walks JSON text once, before a parser sees it, and refuses nesting or numbers beyond fixed
 * bounds. It does not check grammar: quoted text is skipped, numbers are measured wherever they
 * stand, and other characters are passed over. The helpers share one cursor and leave it behind
 * what they read, so each turn of the main loop advances.
 */
#include "plugin_state/chunk/JsonTextCheck.h"

namespace
{
constexpr int maxWholeDigits = 18;   // 19 nines overflow a signed 64-bit integer
constexpr int maxExponentDigits = 9; // ten overflow a 32-bit int

bool isDigit (juce::juce_wchar c)
{
    return c >= '0' && c <= '9';
}

using Cursor = juce::String::CharPointerType;

void skipWhitespace (Cursor& cursor)
{
    while (juce::CharacterFunctions::isWhitespace (*cursor))
        ++cursor;
}

// Counts a run of digits; leading zeros count unless `skipLeadingZeros`.
int digitRun (Cursor& cursor, bool skipLeadingZeros)
{
    int count = 0;
    // Zeros are skipped only until the first counted digit: "007" counts 1 and "100" counts 3.
    for (; isDigit (*cursor); ++cursor)
        if (count > 0 || ! skipLeadingZeros || *cursor != '0')
            ++count;
    return count;
}

// Reads one number from its first digit; false when it would overflow.
bool readNumber (Cursor& cursor)
{
    // Leading zeros count here, so nineteen digits are refused even when the first ones are zeros.
    if (digitRun (cursor, false) > maxWholeDigits)
        return false;

    if (*cursor == '.')
    {
        ++cursor;
        digitRun (cursor, false); // fraction digits past the precision are skipped by the parser
    }

    if (*cursor == 'e' || *cursor == 'E')
    {
        ++cursor;
        if (*cursor == '-' || *cursor == '+')
            ++cursor;
        if (digitRun (cursor, true) > maxExponentDigits)
            return false;
    }

    return true;
}

void skipQuoted (Cursor& cursor, juce::juce_wchar quote)
{
    while (! cursor.isEmpty())
    {
        const auto c = cursor.getAndAdvance();
        if (c == quote)
            return;
        // Steps over the escaped character, so that an escaped quote does not end the text.
        if (c == '\\' && ! cursor.isEmpty())
            ++cursor;
    }
}
} // namespace

bool JsonTextCheck::isSafeToParse (const juce::String& text, int depthLimit)
{
    auto cursor = text.getCharPointer();
    int depth = 0;

    while (! cursor.isEmpty())
    {
        const auto c = *cursor;

        if (c == '"' || c == '\'')
        {
            ++cursor;
            skipQuoted (cursor, c);
        }
        else if (c == '-')
        {
            ++cursor;
            // Blanks between the sign and the digits are allowed: "- 5" is measured like "-5".
            skipWhitespace (cursor);
            if (! isDigit (*cursor) || ! readNumber (cursor))
                return false;
        }
        else if (isDigit (c))
        {
            if (! readNumber (cursor))
                return false;
        }
        else
        {
            if (c == '[' || c == '{')
            {
                // A limit of 2 lets "[[" through and refuses "[[[".
                if (++depth > depthLimit)
                    return false;
            }
            else if ((c == ']' || c == '}') && depth > 0)
            {
                // Either closing bracket ends a level, whichever kind opened it, and the depth
                // does not drop below zero.
                --depth;
            }
            ++cursor;
        }
    }

    return true;
}
