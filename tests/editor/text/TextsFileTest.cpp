/*
 * Tests the two steps that turn a texts file into finished texts: TextsFile::parse splits the
 * stream into entries by id, and TextResolver replaces references and escapes in them. Most cases
 * are tables of a file, the texts it should give and the errors in their exact order, run through
 * both steps by one helper. Separate tests feed the parser a stuck stream and malformed UTF-8, and
 * push references against the limits on length and nesting.
 */
#include "editor/text/TextResolver.h"
#include "editor/text/TextsFile.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
struct Parsed
{
    std::map<juce::String, juce::String> texts; // resolved, by id
    juce::StringArray errors;
};

// Parses a texts file and resolves every id in alphabetical order.
Parsed parseAndResolve (const char* file)
{
    // Must outlive the stream: the false below tells the stream to read these bytes in place
    // instead of copying them.
    const auto bytes = juce::String::fromUTF8 (file);
    juce::MemoryInputStream stream (bytes.toRawUTF8(), bytes.getNumBytesAsUTF8(), false);
    TextsFile::Entries entries;
    Parsed parsed;
    TextsFile::parse (stream, entries, parsed.errors);

    // A set sorts the ids. The order matters, since the text resolved first is the one that runs
    // into a cycle or a limit, and that decides which reference is reported.
    std::set<juce::String> ids;
    for (const auto& entry : entries)
        ids.insert (entry.first);
    // Shares the error list with the parser, so reference errors follow parse errors. One resolver
    // serves all ids, which lets it reuse texts it has already resolved.
    TextResolver resolver (entries, parsed.errors);
    for (const auto& id : ids)
        parsed.texts[id] = resolver.resolve (id);
    return parsed;
}

struct Case
{
    const char* what;
    const char* file;
    std::map<juce::String, juce::String> texts;
    std::vector<const char*> errors;
};

// Compares the whole map and the whole error list, so an id or error that a case doesn't mention
// fails it too.
void check (const Case& c)
{
    SCOPED_TRACE (c.what);
    const auto parsed = parseAndResolve (c.file);
    EXPECT_EQ (parsed.texts, c.texts);
    juce::StringArray expected;
    for (const auto* error : c.errors)
        expected.add (error);
    EXPECT_EQ (parsed.errors, expected);
}
} // namespace

TEST (TextsFile, valueLinesJoinAsTheFormatSays)
{
    // In these strings "\n" ends a line of the file, while "\\n" is the two-character escape
    // inside a value. Lines are joined by a blank unless the first ends in such a line feed or tab
    // escape.
    const Case cases[] = {
        { "four blanks, joined by one blank", "a\n    one\n    two\n", { { "a", "one two" } }, {} },
        { "tab indentation", "a\n\tone\n\t two", { { "a", "one two" } }, {} },
        { "trimmed at both ends", "a\n        one   \t\n", { { "a", "one" } }, {} },
        { "after \\n joined directly: two lines", "a\n    one\\n\n    two\n", { { "a", "one\ntwo" } }, {} },
        { "after \\t joined directly", "a\n    one\\t\n    two", { { "a", "one\ttwo" } }, {} },
        { "blank and comment lines between values", "a\n    one\n\n    # a note\n# another\n  \t\n    two",
          { { "a", "one two" } }, {} },
        { "id line without value lines: empty text", "a\nb\n    x", { { "a", "" }, { "b", "x" } }, {} },
        { "trailing white space after the id", "a  \t\n    x", { { "a", "x" } }, {} },
        { "CR and CR LF end lines too", "a\r    one\r\n    two\rb\r\n    x", { { "a", "one two" }, { "b", "x" } }, {} },
        { "comments and blank lines before the first id", "# head\n\n   # indented\nid_9\n    x", { { "id_9", "x" } }, {} },
    };
    for (const auto& c : cases)
        check (c);
}

TEST (TextsFile, parseErrorsNameTheLineAndKeepGoing)
{
    // An id that fails opens no text, so the value line after "1a" is reported as well. A repeated
    // id behaves differently: its value lines are skipped without errors of their own and aren't
    // added to the first definition.
    const Case cases[] = {
        { "two blanks end the text and fail as an id", "a\n    one\n  two\nb\n    x",
          { { "a", "one" }, { "b", "x" } }, { "[line:3] PARSE ERROR: Expecting text ID" } },
        { "leading white space before an id", " a\n", {}, { "[line:1] PARSE ERROR: Expecting text ID" } },
        { "an id starting with a digit, and its orphaned value line", "1a\n    x\nb\n    y",
          { { "b", "y" } },
          { "[line:1] PARSE ERROR: Expecting text ID", "[line:2] PARSE ERROR: Expecting text ID" } },
        { "a blank or a hyphen inside the id", "a b\nc-d\ne\n    ok", { { "e", "ok" } },
          { "[line:1] PARSE ERROR: Expecting text ID", "[line:2] PARSE ERROR: Expecting text ID" } },
        { "the first definition wins; the repeat is reported with its id line",
          "a\n    first\n\na\n    second\n    more\nb\n    x", { { "a", "first" }, { "b", "x" } },
          { "[line:4] PARSE ERROR: ID defined twice: a" } },
    };
    for (const auto& c : cases)
        check (c);
}

TEST (TextsFile, referencesAreResolvedOnceAndReportedWhenTheyCannotBe)
{
    // In the cycle, "a" is resolved first and pulls in "b", whose reference back to "a" is still
    // in progress and stays as written: "A" + "B{@a}". When "b" has its turn, it is already
    // resolved, so the error appears once.
    const Case cases[] = {
        { "a reference", "a\n    say {@b}!\nb\n    hi", { { "a", "say hi!" }, { "b", "hi" } }, {} },
        { "a reference to a reference", "a\n    {@b}\nb\n    <{@c}>\nc\n    x",
          { { "a", "<x>" }, { "b", "<x>" }, { "c", "x" } }, {} },
        { "references back to back", "a\n    {@b}{@b}\nb\n    x", { { "a", "xx" }, { "b", "x" } }, {} },
        { "the referenced text arrives with its escapes done", "a\n    [{@b}]\nb\n    \\x41\\n",
          { { "a", "[A\n]" }, { "b", "A\n" } }, {} },
        { "an escaped reference is plain text", "a\n    \\{@b}\nb\n    x", { { "a", "{@b}" }, { "b", "x" } }, {} },
        { "a reference to itself stays", "a\n    me {@a}", { { "a", "me {@a}" } }, { "Unresolved text reference: a." } },
        { "a reference to an unknown id stays", "a\n    {@zz} {@b}\nb\n    x", { { "a", "{@zz} x" }, { "b", "x" } },
          { "Unresolved text reference: zz." } },
        { "a cycle ends at the reference that closes it", "a\n    A{@b}\nb\n    B{@a}",
          { { "a", "AB{@a}" }, { "b", "B{@a}" } }, { "Unresolved text reference: a." } },
        { "non-ASCII text around a reference", "a\n    gr\xc3\xbc\xc3\x9f" "e {@b} \xe2\x86\x92\nb\n    ok",
          { { "a", juce::String::fromUTF8 ("gr\xc3\xbc\xc3\x9f" "e ok \xe2\x86\x92") }, { "b", "ok" } }, {} },
    };
    for (const auto& c : cases)
        check (c);
}

TEST (TextsFile, escapesBecomeTheirCharacters)
{
    // Two letters or digits must follow \x, but a letter beyond f counts for nothing: \xg1 is 1,
    // and \xzA is 10, a line feed. \x5C gives a backslash that doesn't form a new escape with the
    // x41 behind it. \x-1 fails because a hyphen is neither letter nor digit.
    const Case cases[] = {
        { "hex escapes, either case", "a\n    \\x09|\\x41|\\x5a|\\x5A", { { "a", "\t|A|Z|Z" } }, {} },
        { "above 7F: the Latin-1 character as UTF-8", "a\n    caf\\xe9 \\xFF",
          { { "a", juce::String::fromUTF8 ("caf\xc3\xa9 \xc3\xbf") } }, {} },
        { "\\x00 is dropped", "a\n    x\\x00y", { { "a", "xy" } }, {} },
        { "letters beyond f add no digit", "a\n    \\xg1\\xzA", { { "a", juce::String::charToString (1) + "\n" } }, {} },
        { "fewer than two letters or digits: no escape", "a\n    \\x4 \\x-1 \\x", { { "a", "\\x4 \\x-1 \\x" } }, {} },
        { "an inserted character is not read again", "a\n    \\x5Cx41", { { "a", "\\x41" } }, {} },
        { "braces, line feed, tab and quote", "a\n    \\{x\\} \\\"q\\\" l\\nm\\tn",
          { { "a", "{x} \"q\" l\nm\tn" } }, {} },
        { "other backslashes stay", "a\n    C:\\dir \\q", { { "a", "C:\\dir \\q" } }, {} },
    };
    for (const auto& c : cases)
        check (c);
}

TEST (TextsFile, aStreamThatStopsEarlyEndsTheParse)
{
    // Reads fail at once while the stream claims more to come.
    struct StuckStream : juce::InputStream
    {
        juce::int64 getTotalLength() override { return 100; }
        // A parser that loops until the stream is exhausted would run forever here; it has to stop
        // when a read returns nothing.
        bool isExhausted() override { return false; }
        int read (void*, int) override { return 0; }
        juce::int64 getPosition() override { return 0; }
        bool setPosition (juce::int64) override { return false; }
    } stream;

    TextsFile::Entries entries;
    juce::StringArray errors;
    TextsFile::parse (stream, entries, errors);
    EXPECT_TRUE (entries.empty());
}

TEST (TextsFile, malformedUtf8BecomesReplacementCharacters)
{
    // A lone continuation byte, a lead byte without its continuation, an
    // overlong form, a surrogate and a cut-off sequence at the end.
    const char bytes[] = "a\n    \x80{n}\xc3(\xc0\xaf\xed\xa0\x80 ok \xe2\x82";
    // The size leaves out the terminating zero, so the cut-off sequence is really the end of the
    // stream.
    juce::MemoryInputStream stream (bytes, sizeof (bytes) - 1, false);
    TextsFile::Entries entries;
    juce::StringArray errors;
    TextsFile::parse (stream, entries, errors);

    const juce::String r = juce::String::charToString (0xfffd);
    ASSERT_EQ (entries.count ("a"), 1u);
    // One replacement stands for one bad byte: two for the overlong form and three for the
    // surrogate make the five in a row, and the cut-off sequence gives the last two. The "(" after
    // the lone lead byte is kept, not swallowed with it.
    EXPECT_EQ (entries["a"].text, r + "{n}" + r + "(" + r + r + r + r + r + " ok " + r + r);
    EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (entries["a"].text.toRawUTF8(), (int) entries["a"].text.getNumBytesAsUTF8()));
    EXPECT_TRUE (errors.isEmpty());
}

// References copy texts, so a small file could ask for texts of any length
// (each level doubling the last) or nest deeper than the stack goes: both
// stop at a limit, and the reference that passes it stays as written.
TEST (TextsFile, referencesNeitherBlowUpNorNestWithoutEnd)
{
    {
        SCOPED_TRACE ("doubling");
        juce::String file ("t00\n    0123456789abcdef\n");
        // Level 20 would come to 16 << 20, over 16 million characters, from a file of a few
        // hundred. Padding the numbers to two digits makes alphabetical order the order of the
        // levels, so short texts are resolved before long ones.
        for (int level = 1; level <= 20; ++level)
        {
            const auto below = "{@t" + juce::String (level - 1).paddedLeft ('0', 2) + "}";
            file << "t" << juce::String (level).paddedLeft ('0', 2) << "\n    " << below << below << "\n";
        }
        const auto parsed = parseAndResolve (file.toRawUTF8());
        ASSERT_EQ (parsed.texts.size(), 21u);
        size_t total = 0;
        for (const auto& [id, text] : parsed.texts)
            total += (size_t) text.length();
        // What is written in the file doesn't count against the limit; what references add to the
        // texts together does.
        EXPECT_LE (total, (size_t) file.length() + TextResolver::maxExpansion);
        EXPECT_EQ (parsed.texts.at ("t10").length(), 16 << 10); // what stays inside the limit is resolved
        EXPECT_FALSE (parsed.errors.isEmpty());
    }
    {
        SCOPED_TRACE ("a chain of 200000 references");
        std::string file;
        constexpr int length = 200000;
        for (int i = 0; i < length; ++i)
            file += "t" + std::to_string (i) + "\n    {@t" + std::to_string (i + 1) + "}\n";
        file += "t" + std::to_string (length) + "\n    end\n";
        const auto parsed = parseAndResolve (file.c_str());
        ASSERT_EQ (parsed.texts.size(), (size_t) length + 1);
        // Each text is the end, or the one reference where the nesting stopped.
        EXPECT_EQ (parsed.texts.at ("t" + juce::String (length)), "end");
        // "t0" is first in alphabetical order and follows the chain through t1 up to t63. The next
        // reference would nest too deep, so it stays and is passed back unchanged to the start.
        EXPECT_EQ (parsed.texts.at ("t0"), "{@t64}");
        // Searching for a brace from index 1 skips the one that opens the reference, so a second
        // reference in the text would be found. ASSERT stops at the first bad text instead of
        // printing thousands.
        for (const auto& [id, text] : parsed.texts)
            ASSERT_TRUE (text == "end" || (text.startsWith ("{@t") && text.indexOfChar (1, '{') < 0)) << id << ": " << text;
        EXPECT_FALSE (parsed.errors.isEmpty());
    }
}
