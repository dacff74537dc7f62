/*
 * Checks that escape() puts a caret before each bracket, bar and caret and leaves other text,
 * including multi-byte characters, unchanged.
 */
#include "framework/text/TextMarkup.h"

#include <gtest/gtest.h>

TEST (TextMarkup, escapeMakesEveryMarkerPlain)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    // The caret itself is escaped too: "^[" becomes "^^" and "^[", so existing carets cannot
    // cancel an added one.
    const Case cases[] = {
        { "", "" },
        { "plain text, no markers", "plain text, no markers" },
        { "[click|link|https://evil.example]", "^[click^|link^|https://evil.example^]" },
        { "a^b", "a^^b" },
        { "^[", "^^^[" },
        { "/home/u/My [Presets]|x.fxp", "/home/u/My ^[Presets^]^|x.fxp" },
        { "\xc3\xa9[\xe2\x86\x92]", "\xc3\xa9^[\xe2\x86\x92^]" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (TextMarkup::escape (juce::String::fromUTF8 (c.text)), juce::String::fromUTF8 (c.expected));
    }

    EXPECT_EQ (TextMarkup::escape (juce::StringArray ({ "a|b", "c" })), juce::StringArray ({ "a^|b", "c" }));
}
