/*
 * Runs a table of patterns through format() and compares the whole result. A placeholder that is
 * malformed or names a missing argument stays in the text as written, so a bad pattern remains
 * visible instead of failing.
 */
#include "framework/text/TextFormat.h"

#include <gtest/gtest.h>

TEST (TextFormat, fillsPlaceholdersAsTheTableSays)
{
    struct Case
    {
        const char* pattern;
        int number;
        const char* text; // null: the integer-only form
        const char* expected;
    };

    // In a specification the fill character comes before the underscore and the width after it:
    // ">0_5" pads 42 on the left to 00042, while "<_4" has no fill character and is left alone.
    // Empty braces count separately from numbered ones, so "{0} {}" uses argument 0 twice.
    const Case cases[] = {
        { "[line:{0}] PARSE ERROR: Expecting text ID", 12, nullptr, "[line:12] PARSE ERROR: Expecting text ID" },
        { "{1}-{0}", 3, "a", "a-3" },
        { "{0}{0}", 5, nullptr, "55" },
        { "{2}", 1, nullptr, "{2}" },
        { "{0} {}", 1, nullptr, "1 1" },
        { "{} {}", 7, nullptr, "7 {}" },
        { "{{0}}", 1, nullptr, "{0}" },
        { "{0:x}", 255, nullptr, "ff" },
        { "{0:o}", 8, nullptr, "10" },
        { "{0:>0_5}", 42, nullptr, "00042" },
        { "{0:<__4};", 7, nullptr, "7___;" },
        { "{0:<_4};", 7, nullptr, "{0:<_4};" },
        { "a{0", 1, nullptr, "a{0" },
        { "{4294967296}", 5, nullptr, "{4294967296}" }, // an index past 32 bits is out of range, not wrapped to 0
        { "plain } text", 1, nullptr, "plain } text" },
        { "{0:d}{0:x}{0}", 26, nullptr, "261a26" }, // the base does not leak into later placeholders
        { "[line:{0}] PARSE ERROR: ID defined twice: {1}", 4, "intro", "[line:4] PARSE ERROR: ID defined twice: intro" },
        { "{1:<*_6}|{0:>4}", -3, "ab", "ab****|  -3" },
        { "{1:>4}", 0, "\xc3\xa9", "  \xc3\xa9" }, // width counts bytes
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.pattern);
        const auto result = c.text == nullptr ? format (c.pattern, c.number)
                                              : format (c.pattern, c.number, juce::String::fromUTF8 (c.text));
        // Decoded explicitly because some rows hold bytes outside ASCII.
        EXPECT_EQ (result, juce::String::fromUTF8 (c.expected));
    }
}

TEST (TextFormat, takesASingleTextArgument)
{
    // Here the text is argument 0; in the form with a number it is argument 1.
    EXPECT_EQ (format ("Text source: {0}", juce::String ("BinaryData")), "Text source: BinaryData");
    EXPECT_EQ (format ("Unresolved text reference: {0}.", juce::String ("x")), "Unresolved text reference: x.");
    EXPECT_EQ (format ("no placeholders", juce::String ("x")), "no placeholders");
}
