#include "editor/text/StandardTextManager.h"
#include "editor/text/Text.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Texts are formatted on worker threads (the update check's error texts)
// while the message thread loads the catalogue again.
TEST (TextCatalogueThreaded, formattingWhileTheCatalogueReloadsSeesOneWholeText)
{
    struct Catalogue : StandardTextManager
    {
        Text status { *this, "status", { "code", "what" } };
        Text other { *this, "other" };
    } catalogue;

    // The two versions put the placeholders at different positions: a text
    // formatted with the other version's positions would come out garbled.
    const char* first = "status\n    Error {code}: {what}\nother\n    one\n";
    const char* second = "status\n    The server said \xe2\x80\x9c{what}\xe2\x80\x9d (code {code}), sorry.\n"
                         "other\n    two\n";
    catalogue.setSource ({ TextSource::Memory, first }, false);
    const auto firstResult = catalogue.status.format ({ { "code", "503" }, { "what", "busy" } });
    catalogue.setSource ({ TextSource::Memory, juce::String::fromUTF8 (second) }, false);
    const auto secondResult = catalogue.status.format ({ { "code", "503" }, { "what", "busy" } });
    ASSERT_NE (firstResult, secondResult);

    TemporaryFolder folder;
    const auto file = folder.get().getChildFile ("texts.txt");
    ASSERT_TRUE (file.replaceWithText (first));

    std::atomic<bool> done { false };
    std::atomic<int> unexpected { 0 };
    std::thread reader ([&]
    {
        while (! done)
        {
            const auto formatted = catalogue.status.format ({ { "code", "503" }, { "what", "busy" } });
            if (formatted != firstResult && formatted != secondResult)
                ++unexpected;
            const auto plain = catalogue.other.get();
            if (plain != "one" && plain != "two")
                ++unexpected;
        }
    });

    for (int i = 0; i < 300; ++i)
    {
        catalogue.setSource ({ TextSource::Memory, juce::String::fromUTF8 (second) }, false);
        catalogue.setSource ({ TextSource::File, file.getFullPathName() }, false);
        catalogue.load(); // a file source reads again
    }
    done = true;
    reader.join();

    EXPECT_EQ (unexpected.load(), 0);
}
