/*
 * Checks the conversion between a wave and its JSON text in both directions. The writing tests
 * inspect the object from toJson and the text from toString, then feed that text back through
 * fromBytes. The reading tests mostly build text with fileWith and pass it to fromString; those
 * that need exact bytes call fromBytes. Two kinds of bad input are kept apart: broken JSON or a
 * broken file rule gives an error, while a point that breaks its own rules is dropped and the file
 * still reads.
 */
#include "plugin_state/clipboard/WaveJson.h"

#include "plugin_state/WaveTestPoints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Values = WaveValues;

// Names come back in the order the object stores them, so a comparison of the list checks the
// order as well as the set. The var must hold an object, because getDynamicObject gives null for
// other values.
juce::StringArray propertyNames (const juce::var& object)
{
    juce::StringArray names;
    for (auto& property : object.getDynamicObject()->getProperties())
        names.add (property.name.toString());
    return names;
}

// A file of the given wave size around the given point objects.
juce::String fileWith (const juce::String& points, const juce::String& waveSize = "8192")
{
    // Both parts are pasted in as text, so a case can pass a size such as 8192.0 or 4294975488
    // that an int parameter could not carry, or several points joined by commas.
    return "{\"version\": 1, \"waveSize\": " + waveSize + ", \"points\": [" + points + "]}";
}
} // namespace

TEST (WaveJson, writesVersionSizeAndPointsInOrderWithTheirTypes)
{
    // Given out of x order: the file holds the wave's x order.
    const auto wave = waveOf ({ { 4096, -1.0f, 1 }, { 0, 0.5f, 3 } });
    const auto json = WaveJson::toJson (*wave);

    EXPECT_EQ (propertyNames (json), juce::StringArray ({ "version", "waveSize", "points" }));
    EXPECT_TRUE (json["version"].isInt());
    EXPECT_EQ ((int) json["version"], 1);
    EXPECT_TRUE (json["waveSize"].isInt());
    EXPECT_EQ ((int) json["waveSize"], 8192);

    // getArray gives null when the value is not an array, so this has to be asserted before the
    // size is read.
    const auto* points = json["points"].getArray();
    ASSERT_NE (points, nullptr);
    // An assert and not an expect, because the loop below indexes two elements.
    ASSERT_EQ (points->size(), 2);

    struct Expected
    {
        int x;
        double y;
        int f;
    };
    // The point given second, at x 0, comes first here, and each factor has moved with its point.
    // Both levels are exact in binary, so they can be compared as doubles without a tolerance.
    const Expected expected[] = { { 0, 0.5, 3 }, { 4096, -1.0, 1 } };

    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (i);
        const auto& point = points->getReference (i);
        EXPECT_EQ (propertyNames (point), juce::StringArray ({ "x", "y", "f" }));
        EXPECT_TRUE (point["x"].isInt());
        // The level -1.0 of the second point decides this: stored as an integer it would still
        // compare equal below, and only the type check would notice.
        EXPECT_TRUE (point["y"].isDouble()) << "a whole level is still written as a floating number";
        EXPECT_TRUE (point["f"].isInt());
        EXPECT_EQ ((int) point["x"], expected[i].x);
        EXPECT_EQ ((double) point["y"], expected[i].y);
        EXPECT_EQ ((int) point["f"], expected[i].f);
    }
}

TEST (WaveJson, textHasWindowsLineBreaksNoByteOrderMarkAndReadsBackEqual)
{
    // The levels 0.2, 0.8 and 0.123456789 have no exact binary form, so they would come back
    // changed if the text carried too few digits. The level -1.0 serves the check for the text
    // "-1.0" below.
    const auto wave = waveOf ({ { 0, -1.0f, 3 }, { 1500, 0.2f, 1 }, { 2600, 0.8f, 2 }, { 8192, 0.123456789f, 1 } });
    const auto text = WaveJson::toString (*wave);

    // A byte order mark would stand before the brace and make this fail.
    EXPECT_TRUE (text.startsWithChar ('{'));
    EXPECT_TRUE (text.contains ("\r\n"));
    // containsAnyOf takes its argument as a set of characters, so after the pairs are removed a
    // single leftover \r or \n is enough to fail.
    EXPECT_FALSE (text.replace ("\r\n", "").containsAnyOf ("\r\n")) << "every line break is \\r\\n";
    EXPECT_TRUE (text.contains ("-1.0"));

    // The byte count leaves out the terminating null. That matters, because fromBytes is expected
    // to refuse data with a null inside its length.
    const auto read = WaveJson::fromBytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
    ASSERT_TRUE (read.wasOk()) << read.error;
    EXPECT_EQ (valuesOf (read.wave->getPoints()), valuesOf (wave->getPoints())) << "floats survive the text exactly";
}

TEST (WaveJson, readerRefusesWavesThatBreakTheFileRules)
{
    struct Case
    {
        const char* name;
        juce::String text;
        bool accepted;
    };

    // The version must be the integer 1, the size an integer from 1 to 65536 and the points a
    // list; properties beyond these are ignored. The size 4294975488 is 4294967296 + 8192, so
    // cutting it to 32 bits would leave the legal size 8192. The range therefore has to be checked
    // on the full number.
    const Case cases[] = {
        { "written form", fileWith ("{\"x\": 0, \"y\": 0.5, \"f\": 3}"), true },
        { "version 1.0", "{\"version\": 1.0, \"waveSize\": 8192, \"points\": []}", false },
        { "version 2", "{\"version\": 2, \"waveSize\": 8192, \"points\": []}", false },
        { "version as text", "{\"version\": \"1\", \"waveSize\": 8192, \"points\": []}", false },
        { "version true", "{\"version\": true, \"waveSize\": 8192, \"points\": []}", false },
        { "no version", "{\"waveSize\": 8192, \"points\": []}", false },
        { "waveSize 0", fileWith ("", "0"), false },
        { "waveSize 65537", fileWith ("", "65537"), false },
        { "waveSize 65536", fileWith ("", "65536"), true },
        { "waveSize 1", fileWith ("", "1"), true },
        { "waveSize 8192.0", fileWith ("", "8192.0"), false },
        { "waveSize beyond 32 bits", fileWith ("", "4294975488"), false },
        { "no waveSize", "{\"version\": 1, \"points\": []}", false },
        { "points as an object", "{\"version\": 1, \"waveSize\": 8192, \"points\": {\"x\": 0}}", false },
        { "no points", "{\"version\": 1, \"waveSize\": 8192}", false },
        { "a list at the top", "[1, 8192, []]", false },
        { "other properties", "{\"name\": \"Punch\", \"version\": 1, \"waveSize\": 8192, \"points\": [], \"more\": {}}", true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto read = WaveJson::fromString (c.text);
        EXPECT_EQ (read.wasOk(), c.accepted);
        // The error text is empty exactly when the file is accepted, so callers may go by either
        // one.
        EXPECT_EQ (read.error.isEmpty(), c.accepted) << read.error;
    }
}

TEST (WaveJson, pointsBreakingTheirRulesAreDroppedAndPositionsRescaled)
{
    struct Case
    {
        const char* name;
        const char* point;
        int waveSize;
        bool valid;
        // Left at its default for invalid cases, where it is not read.
        WavePoint expected;
    };

    // x and f must be integers, while y may be an integer or a floating number from -1 to 1. x may
    // equal the wave size, so 8192 passes in a size of 8192 but 4097 fails in 4096. Positions
    // become x * 8192 / waveSize, rounded down: 1 in 4096 gives 2, 1 in 16384 gives 0.5 and so 0,
    // and 16383 in 16384 gives 8191.5 and so 8191.
    const Case cases[] = {
        { "as written", "{\"x\": 100, \"y\": -0.25, \"f\": 2}", 8192, true, { 100, -0.25f, 2 } },
        { "integer level", "{\"x\": 0, \"y\": 1, \"f\": 1}", 8192, true, { 0, 1.0f, 1 } },
        { "range ends", "{\"x\": 8192, \"y\": -1.0, \"f\": 3}", 8192, true, { 8192, -1.0f, 3 } },
        { "extra property", "{\"x\": 5, \"y\": 0.5, \"f\": 1, \"name\": \"top\"}", 8192, true, { 5, 0.5f, 1 } },
        { "half size: end", "{\"x\": 4096, \"y\": 0, \"f\": 1}", 4096, true, { 8192, 0.0f, 1 } },
        { "half size: 1", "{\"x\": 1, \"y\": 0, \"f\": 1}", 4096, true, { 2, 0.0f, 1 } },
        { "double size: 1", "{\"x\": 1, \"y\": 0, \"f\": 1}", 16384, true, { 0, 0.0f, 1 } },
        { "double size: 16383", "{\"x\": 16383, \"y\": 0, \"f\": 1}", 16384, true, { 8191, 0.0f, 1 } },
        { "largest size: end", "{\"x\": 65536, \"y\": 0, \"f\": 1}", 65536, true, { 8192, 0.0f, 1 } },
        { "x 100.0", "{\"x\": 100.0, \"y\": 0, \"f\": 1}", 8192, false, {} },
        { "x past the size", "{\"x\": 4097, \"y\": 0, \"f\": 1}", 4096, false, {} },
        { "x below 0", "{\"x\": -1, \"y\": 0, \"f\": 1}", 8192, false, {} },
        { "factor 0", "{\"x\": 0, \"y\": 0, \"f\": 0}", 8192, false, {} },
        { "factor 4", "{\"x\": 0, \"y\": 0, \"f\": 4}", 8192, false, {} },
        { "factor 2.0", "{\"x\": 0, \"y\": 0, \"f\": 2.0}", 8192, false, {} },
        { "level 1.5", "{\"x\": 0, \"y\": 1.5, \"f\": 1}", 8192, false, {} },
        { "level overflowing a float", "{\"x\": 0, \"y\": 1e300, \"f\": 1}", 8192, false, {} },
        { "level as text", "{\"x\": 0, \"y\": \"0.5\", \"f\": 1}", 8192, false, {} },
        { "level true", "{\"x\": 0, \"y\": true, \"f\": 1}", 8192, false, {} },
        { "no x", "{\"y\": 0, \"f\": 1}", 8192, false, {} },
        { "no y", "{\"x\": 0, \"f\": 1}", 8192, false, {} },
        { "no f", "{\"x\": 0, \"y\": 0}", 8192, false, {} },
        { "not an object", "[0, 0, 1]", 8192, false, {} },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Called directly first, so that a wrong result can be told apart from a fault in the
        // reading of the whole file.
        const auto point = WaveJson::pointFromJson (juce::JSON::fromString (c.point), c.waveSize);
        ASSERT_EQ (point.valid, c.valid);

        // The same point inside a file: kept or dropped, the file is read.
        const auto read = WaveJson::fromString (fileWith (c.point, juce::String (c.waveSize)));
        ASSERT_TRUE (read.wasOk()) << read.error;

        if (c.valid)
        {
            // The outer parentheses are needed: the macro would otherwise split its arguments at
            // the commas inside the braces.
            EXPECT_EQ ((WavePoint { point.x, point.y, point.factor }), c.expected);
            EXPECT_EQ (valuesOf (read.wave->getPoints()), Values { c.expected });
        }
        else
        {
            EXPECT_EQ (read.wave->getNumPoints(), 0);
        }
    }
}

TEST (WaveJson, onlyTheFirstTenElementsAreRead)
{
    // Twelve valid points with x from 0 to 1100 in steps of 100, two more than are read.
    juce::StringArray valid;
    for (int i = 0; i < 12; ++i)
        valid.add ("{\"x\": " + juce::String (i * 100) + ", \"y\": 0.5, \"f\": 1}");

    const auto all = WaveJson::fromString (fileWith (valid.joinIntoString (",")));
    ASSERT_TRUE (all.wasOk());
    ASSERT_EQ (all.wave->getNumPoints(), 10);
    // Had the last ten been kept, the final x would be 1100.
    EXPECT_EQ (all.wave->getPoints().back()->x, 900) << "the first ten, not the last";

    auto thirdBroken = valid;
    // The level 2.0 is out of range, so the third element is dropped, yet it has used up one of
    // the ten places: 10 read less 1 dropped leaves 9. The limit counts elements looked at, not
    // points kept.
    thirdBroken.set (2, "{\"x\": 200, \"y\": 2.0, \"f\": 1}");
    const auto nine = WaveJson::fromString (fileWith (thirdBroken.joinIntoString (",")));
    ASSERT_TRUE (nine.wasOk());
    EXPECT_EQ (nine.wave->getNumPoints(), 9) << "the eleventh and twelfth never replace a dropped one";

    const auto none = WaveJson::fromString (fileWith (""));
    ASSERT_TRUE (none.wasOk()) << "an empty list is an empty wave";
    EXPECT_EQ (none.wave->getNumPoints(), 0);
}

TEST (WaveJson, textThatIsNoJsonGivesAnErrorAndNoWave)
{
    // A parser that calls itself for each bracket would need 100000 levels of stack here. The
    // reader has to give up with an error instead.
    const auto deep = juce::String::repeatedString ("[", 100000);

    struct Case
    {
        const char* name;
        juce::String text;
    };

    // In the last three cases a number that cannot be read fails the whole file, unlike a readable
    // but out-of-range level such as 1e300, which only costs its point. The case cut short loses
    // the closing "]}" and the ".5" before it, so it ends after "y": 0. The last literal is split
    // after \xa9 because a hex escape would otherwise swallow the nines that follow.
    const Case cases[] = {
        { "empty", "" },
        { "plain text", "Free Punch" },
        { "cut short", fileWith ("{\"x\": 0, \"y\": 0.5").dropLastCharacters (4) },
        { "trailing comma", "{\"version\": 1, }" },
        { "nested past any wave", "{\"version\": 1, \"points\": " + deep },
        { "whole part past 64 bits", fileWith ("{\"x\": 123456789012345678901234567890, \"y\": 0, \"f\": 1}") },
        { "exponent past 32 bits", fileWith ("{\"x\": 0, \"y\": 1e12345678901, \"f\": 1}") },
        { "minus without digits", fileWith ("{\"x\": 0, \"y\": -\xc3\xa9" "99999999999999, \"f\": 1}") },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto read = WaveJson::fromString (c.text);
        EXPECT_FALSE (read.wasOk());
        // Each failure carries the same opening words, whatever the cause.
        EXPECT_TRUE (read.error.startsWith ("The wave cannot be read: ")) << read.error;
    }

    // Stray bytes, and an overlong form and a surrogate that pass JUCE's own check.
    for (const char* notUtf8 : { "\xff\xfe", "\xc0\xaf", "\xed\xa0\x80" })
    {
        SCOPED_TRACE (notUtf8);
        // The bytes sit in the string of an extra property, which is allowed, so the encoding is
        // the only reason to refuse the file. A std::string carries them to fromBytes unchanged.
        const auto text = std::string ("{\"version\": 1, \"waveSize\": 8192, \"points\": [], \"n\": \"") + notUtf8 + "\"}";
        const auto read = WaveJson::fromBytes (text.data(), text.size());
        EXPECT_FALSE (read.wasOk());
        EXPECT_TRUE (read.error.contains ("not UTF-8")) << read.error;
    }

    // The text before the null is a complete, valid file, so a reader that stopped at the null
    // would accept it. Subtracting 1 removes only the literal's own terminator and keeps the inner
    // null and what follows it.
    const char withNul[] = "{\"version\": 1, \"waveSize\": 8192, \"points\": []}\0garbage";
    EXPECT_FALSE (WaveJson::fromBytes (withNul, sizeof (withNul) - 1).wasOk());

    // Long fractions and small exponents are ordinary JSON.
    const auto fine = WaveJson::fromString (fileWith ("{\"x\": 0, \"y\": 0.1000000000000000055511151231257827, \"f\": 1},"
                                                      "{\"x\": 1, \"y\": -25e-2, \"f\": 1}"));
    ASSERT_TRUE (fine.wasOk()) << fine.error;
    // The long fraction rounds to the same float as 0.1f, and -25e-2 is exactly -0.25.
    EXPECT_EQ (valuesOf (fine.wave->getPoints()), (Values { { 0, 0.1f, 1 }, { 1, -0.25f, 1 } }));
}
