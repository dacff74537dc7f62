/*
 * Checks a single Text: which placeholders it finds, how format fills them in, and what it shows
 * when its manager has no content for it. Finding placeholders is a static function of the string
 * alone, while the other tests need a manager for the Text to register with.
 */
#include "editor/text/StandardTextManager.h"
#include "editor/text/Text.h"

#include <gtest/gtest.h>

using Placeholders = std::vector<Text::Placeholder>;

TEST (Text, findsPlaceholdersAsWritten)
{
    struct Case
    {
        const char* text;
        Placeholders expected;
    };
    // An entry is the name, the position of the opening brace and the length with both braces. In
    // the sixth case the four rejected forms and the blanks between them take 20 characters, so
    // {_ok9} starts at 20 and is 6 long. A backslash before the brace rules a placeholder out.
    const Case cases[] = {
        { "plain", {} },
        { "{a}", { { "a", 0, 3 } } },
        { "{a}{b}", { { "a", 0, 3 }, { "b", 3, 3 } } },
        { "x {name} y {name}", { { "name", 2, 6 }, { "name", 11, 6 } } },
        { "\\{a} {b}", { { "b", 5, 3 } } },
        { "{1a} {a b} {a-b} {} {_ok9}", { { "_ok9", 20, 6 } } },
        { "{{a}}", { { "a", 1, 3 } } },
        { "{a", {} },
        { "\xc3\xbc\xe2\x86\x92{a}", { { "a", 2, 3 } } }, // positions count characters, not bytes
        { "{\xc3\xa4}", {} },                              // names are ASCII
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (Text::findPlaceholders (juce::String::fromUTF8 (c.text)), c.expected);
    }
}

TEST (Text, formatFillsOnlyTheGivenNames)
{
    StandardTextManager manager;
    Text text (manager, "t");

    struct Case
    {
        const char* what;
        const char* text;
        std::vector<std::pair<const char*, const char*>> values;
        const char* expected;
    };
    // Values go in at the positions found in the text itself and aren't searched again: with a =
    // "{b}" and b = "x", "{a}{b}" becomes "{b}x", not "xx".
    const Case cases[] = {
        { "empty map", "{a} and {b}", {}, "{a} and {b}" },
        { "empty text", "", { { "a", "1" } }, "" },
        { "back to back", "{a}{b}", { { "a", "1" }, { "b", "2" } }, "12" },
        { "the same name twice", "{a}+{a}", { { "a", "1" } }, "1+1" },
        { "a name without value stays, braces and all", "{a} {b}", { { "a", "1" } }, "1 {b}" },
        { "a value with braces is inserted literally", "{a}{b}", { { "a", "{b}" }, { "b", "x" } }, "{b}x" },
        { "names the text lacks are ignored", "x", { { "a", "1" } }, "x" },
        { "non-ASCII before a placeholder", "gr\xc3\xbc\xc3\x9f" "e {name}!", { { "name", "\xc3\x85sa" } },
          "gr\xc3\xbc\xc3\x9f" "e \xc3\x85sa!" },
        { "an escaped brace is no placeholder", "\\{a} {a}", { { "a", "1" } }, "\\{a} 1" },
        { "an empty value", "[{a}]", { { "a", "" } }, "[]" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Text::Values values;
        for (const auto& [name, value] : c.values)
            values[name] = juce::String::fromUTF8 (value);
        // The same Text serves all cases, so setText must also replace the placeholder positions
        // left over from the case before.
        text.setText (juce::String::fromUTF8 (c.text), true);
        EXPECT_EQ (text.format (values), juce::String::fromUTF8 (c.expected));
    }
}

TEST (Text, emptyTextShowsItsIdWhileTheManagerMarksMissingTexts)
{
    StandardTextManager manager;
    Text defined (manager, "defined");
    Text absent (manager, "absent", { "n" });
    EXPECT_EQ (absent.get(), "");

    manager.setSource ({ TextSource::Memory, "defined\n    here\n" }, true);
    EXPECT_EQ (defined.get(), "here");
    EXPECT_TRUE (defined.isDefined());
    EXPECT_EQ (absent.get(), "#absent");
    EXPECT_FALSE (absent.isDefined());
    EXPECT_TRUE (absent.getPlaceholders().empty());

    manager.setSource ({ TextSource::Memory, "defined\n    here\n" }, false);
    EXPECT_EQ (absent.get(), "");
}
