/*
 * Drives a text manager through its sources: memory, a file and the built-in texts. A Text
 * registers with the manager it is constructed with, setSource reads the source and hands the
 * registered texts their content, and load reads again where the source is a file. Parse and
 * reference errors collect in one list, to which validate adds its reports and which a new read
 * empties. The tests therefore depend on the order of these calls.
 */
#include "editor/text/StandardTextManager.h"
#include "editor/text/Text.h"
#include "editor/text/TextResolver.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// Compared as a whole, so the wording must match exactly. It names no path and is the same for a
// missing file, a folder and a pipe.
const juce::String unreadableFileMessage (
    "TextsFilePath preferences key exists, but the file is not readable. Using internal texts as fallback.");

// A small catalogue of its own; "loadPresetSuccess" is also in the built-in
// texts file.
struct Catalogue : StandardTextManager
{
    // The members register in the order of their declaration, and getTexts returns them in that
    // order. The names in braces are those that validate expects to find in the text.
    Text greeting { *this, "greeting", { "name" } };
    Text builtIn { *this, "loadPresetSuccess" };
};

// The argument is the content of a texts file, not a path to one.
TextSource memory (const char* file)
{
    return { TextSource::Memory, file };
}
} // namespace

TEST (StandardTextManager, startsEmptyAndNotLoaded)
{
    Catalogue catalogue;
    EXPECT_FALSE (catalogue.isLoaded());
    EXPECT_FALSE (catalogue.marksMissingTexts());
    EXPECT_EQ (catalogue.getSource().kind, TextSource::BuiltIn);
    EXPECT_EQ (catalogue.greeting.get(), "");
    // Before the first load validate fails without a report, so the error list stays empty.
    EXPECT_FALSE (catalogue.validate());
    EXPECT_TRUE (catalogue.getErrors().isEmpty());

    const auto texts = catalogue.getTexts();
    ASSERT_EQ (texts.size(), 2u);
    EXPECT_EQ (texts[0], &catalogue.greeting);
    EXPECT_EQ (texts[1], &catalogue.builtIn);
}

TEST (StandardTextManager, everySetSourceReadsItsNewSource)
{
    Catalogue catalogue;
    catalogue.setSource (memory ("greeting\n    Hello {name}"), false);
    EXPECT_TRUE (catalogue.isLoaded());
    EXPECT_EQ (catalogue.greeting.format ({ { "name", "Ada" } }), "Hello Ada");
    EXPECT_EQ (catalogue.builtIn.get(), "");

    catalogue.setSource (memory ("greeting\n    Bye {name}"), true);
    EXPECT_EQ (catalogue.greeting.format ({ { "name", "Ada" } }), "Bye Ada");
    // With the second argument of setSource true, a text the source lacks shows its id after a
    // "#"; with false, as above, it is empty.
    EXPECT_EQ (catalogue.builtIn.get(), "#loadPresetSuccess");
    EXPECT_TRUE (catalogue.marksMissingTexts());

    catalogue.setSource ({ TextSource::BuiltIn, {} }, false);
    EXPECT_EQ (catalogue.builtIn.get(), "Preset loaded.");
    // A new source replaces the old content altogether: the greeting from memory doesn't survive a
    // source that lacks it.
    EXPECT_FALSE (catalogue.greeting.isDefined());
}

TEST (StandardTextManager, loadReadsAFileAgainButOtherSourcesOnlyOnce)
{
    TemporaryFolder folder;
    const auto file = folder.get().getChildFile ("texts.txt");
    ASSERT_TRUE (file.replaceWithText ("greeting\n    one\nunused\n    x\n"));

    Catalogue catalogue;
    catalogue.setSource ({ TextSource::File, file.getFullPathName() }, false);
    EXPECT_EQ (catalogue.greeting.get(), "one");
    EXPECT_FALSE (catalogue.validate()); // the unused id and the missing texts
    EXPECT_FALSE (catalogue.getErrors().isEmpty());

    ASSERT_TRUE (file.replaceWithText ("greeting\n    two {name}\nloadPresetSuccess\n    done\n"));
    catalogue.load();
    EXPECT_EQ (catalogue.greeting.get(), "two {name}");
    EXPECT_EQ (catalogue.builtIn.get(), "done");
    EXPECT_TRUE (catalogue.getErrors().isEmpty()); // a read empties the list

    catalogue.setSource (memory ("greeting\n    kept\nunused\n    x\n"), false);
    EXPECT_FALSE (catalogue.validate());
    // The reports from validate serve as a marker. A read would empty the list, so finding the
    // same reports after load proves that the memory source wasn't read a second time.
    const auto reports = catalogue.getErrors();
    catalogue.load();
    EXPECT_EQ (catalogue.getErrors(), reports); // not read again
    EXPECT_EQ (catalogue.greeting.get(), "kept");
}

TEST (StandardTextManager, anUnreadableFileFallsBackToTheBuiltInTexts)
{
    TemporaryFolder folder;
    const auto fifo = folder.get().getChildFile ("pipe");
    // Opening a pipe for reading waits until someone opens it for writing, which nobody does here.
    // A manager that opened the path without checking what it is would hang the test instead of
    // failing it.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    struct Case
    {
        const char* what;
        juce::String path;
    };
    const Case cases[] = {
        { "no such file", folder.get().getChildFile ("missing.txt").getFullPathName() },
        { "a folder", folder.get().getFullPathName() },
        { "a pipe (opening it would block)", fifo.getFullPathName() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Catalogue catalogue;
        catalogue.setSource ({ TextSource::File, c.path }, false);
        EXPECT_EQ (catalogue.getErrors(), juce::StringArray (unreadableFileMessage));
        EXPECT_EQ (catalogue.builtIn.get(), "Preset loaded.");
    }
}

TEST (StandardTextManager, otherSourcesReadTheBuiltInTextsWithoutAWord)
{
    // A file source without a path, a built-in source with a value it has no use for, and a kind
    // outside the known ones. They fall back silently, unlike a path that can't be read, and
    // getSource still returns the value as given.
    const TextSource sources[] = { { TextSource::File, {} }, { TextSource::BuiltIn, "ignored" }, { 7, "x" } };
    for (const auto& source : sources)
    {
        SCOPED_TRACE (source.kind);
        Catalogue catalogue;
        catalogue.setSource (source, false);
        EXPECT_EQ (catalogue.builtIn.get(), "Preset loaded.");
        EXPECT_TRUE (catalogue.getErrors().isEmpty());
        EXPECT_EQ (catalogue.getSource().value, source.value);
    }
}

TEST (StandardTextManager, aTextRegisteredAfterTheLoadGetsItsContent)
{
    StandardTextManager manager;
    // "late" refers to an id defined further down that no Text is registered for. Both must still
    // be at hand when the text registers after the load.
    manager.setSource (memory ("late\n    {@early} too\nearly\n    me"), false);
    Text late (manager, "late");
    EXPECT_EQ (late.get(), "me too");
    EXPECT_TRUE (late.isDefined());
    EXPECT_EQ (manager.getTexts(), std::vector<Text*> { &late });
}

TEST (StandardTextManager, parseAndReferenceErrorsAreCollectedInOrder)
{
    Catalogue catalogue;
    catalogue.setSource (memory ("greeting\n    {@nowhere}\n  stray\ngreeting\n    again\n"), false);
    EXPECT_EQ (catalogue.getErrors(), juce::StringArray ({ "[line:3] PARSE ERROR: Expecting text ID",
                                                           "[line:4] PARSE ERROR: ID defined twice: greeting",
                                                           "Unresolved text reference: nowhere." }));
    EXPECT_EQ (catalogue.greeting.get(), "{@nowhere}");
}

TEST (StandardTextManager, validationReportsAreExactAndSorted)
{
    // The names are declared out of alphabetical order on purpose: reports sort the names within a
    // text, so "b, a, c" comes out as "a, b, c". Missing texts keep the order of registration,
    // with zeta before alpha.
    struct Reported : StandardTextManager
    {
        Text zeta { *this, "zeta", { "b", "a", "c" } };
        Text alpha { *this, "alpha" };
        Text mismatch { *this, "mismatch", { "keep", "gone", "lost" } };
        Text fine { *this, "fine", { "x" } };
        Text plain { *this, "plain" };
    } catalogue;

    // {zz} stands twice but is reported once. The escaped braces around y become plain braces on
    // loading, and validate looks at the finished text, so y counts as an undeclared name.
    catalogue.setSource (memory ("unusedB\n    1\n"
                                 "mismatch\n    {keep} {zz} {other} {zz}\n"
                                 "fine\n    {x} \\{y\\}\n"
                                 "plain\n    no names\n"
                                 "unusedA\n    2\n"),
                         false);
    ASSERT_TRUE (catalogue.getErrors().isEmpty());

    const juce::StringArray expected ({
        "Unused Texts:\n    unusedA\n    unusedB",
        "Missing Texts:\n    zeta(a, b, c)\n    alpha",
        "Replacement mismatch: mismatch\n    - missing: gone\n    - missing: lost\n"
        "    - undeclared: other\n    - undeclared: zz",
        "Replacement mismatch: fine\n    - undeclared: y",
    });
    EXPECT_FALSE (catalogue.validate());
    EXPECT_EQ (catalogue.getErrors(), expected);

    EXPECT_FALSE (catalogue.validate()); // each call reports again
    EXPECT_EQ (catalogue.getErrors().size(), 2 * expected.size());

    // "alpha" and "plain" have an id line without value lines. Their texts are empty but defined,
    // so they aren't reported as missing.
    catalogue.setSource (memory ("zeta\n    {a}{b}{c}\nalpha\nmismatch\n    {keep}{gone}{lost}\nfine\n    {x}\nplain\n"),
                         false);
    EXPECT_TRUE (catalogue.validate());
    EXPECT_TRUE (catalogue.getErrors().isEmpty());
}

// What references add to the texts of one load is limited as a whole, not per
// registered text: each text may be resolved by a resolver of its own.
TEST (StandardTextManager, referencesShareOneExpansionBudgetPerLoad)
{
    juce::String file ("t00\n    0123456789abcdef\n");
    for (int level = 1; level <= 14; ++level)
    {
        const auto below = "{@t" + juce::String (level - 1).paddedLeft ('0', 2) + "}";
        file << "t" << juce::String (level).paddedLeft ('0', 2) << "\n    " << below << below << "\n";
    }
    file << "greeting\n    {@t14}{@t14}\nloadPresetSuccess\n    {@t14}{@t14}{@t14}\n";

    Catalogue catalogue;
    catalogue.setSource ({ TextSource::Memory, file }, false);
    // A level doubles the one below: t00 has 16 characters, t14 has 16 << 14, and two references
    // to it make 16 << 15 = 524288. The second text would need 786432 more, which passes the
    // shared limit, so a reference to t14 stays unresolved there and is reported.
    EXPECT_EQ (catalogue.greeting.get().length(), 16 << 15);
    EXPECT_LE ((size_t) (catalogue.greeting.get().length() + catalogue.builtIn.get().length()),
               (size_t) file.length() + TextResolver::maxExpansion);
    EXPECT_TRUE (catalogue.getErrors().contains ("Unresolved text reference: t14."));
}
