/*
 * Checks how the text of a message event is split, how a web address is shown to the user, and
 * which links get as far as being launched. The fixture places a Dialogs object in the editor
 * domain and gives it an opener that records launches instead of starting a process. A test first
 * attaches it to the screen with initialize, then opens a dialog directly or posts an event and
 * runs the queue. It reads the result back from the component tree with shown(), answers by
 * clicking the buttons found there, and compares the recorded launches through opened().
 */
#include "platform/XdgLinkOpener.h"
#include "support/DialogTestServices.h"
#include "ui/Dialogs.h"
#include "ui/components/Box.h"
#include "ui/controls/click/ClickControl.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/DialogMessage.h"
#include "ui/text/LabelElement.h"
#include "ui/text/TextElement.h"

#include <gtest/gtest.h>

namespace
{
// An xdg opener whose launches are recorded: what passes reaches "the
// process" as its argument list, nothing else does.
struct RecordingLaunches
{
    std::vector<juce::StringArray> launched;
    // The lambda holds this, so the struct has to stay at the address where it was built; a copy
    // would still record into the original.
    XdgLinkOpener opener { [this] (const juce::StringArray& arguments)
                           {
                               launched.push_back (arguments);
                               // Reports a successful launch, so the tests follow the path where
                               // the process started.
                               return true;
                           } };
};

struct DialogsTest : ::testing::Test
{
    DialogsTest()
    {
        // The raw pointer is taken before ownership moves into the registry. It stays usable as
        // long as the editor domain holds the object.
        auto owned = std::make_unique<Dialogs> (services.provider, launches.opener);
        dialogs = owned.get();
        services.provider.fillServiceOwned (ServiceDomain::editor, std::move (owned));
    }

    // What the screen shows: one entry per open dialog, its title and texts.
    struct Shown
    {
        juce::String title;
        juce::StringArray texts;
        // Borrowed from the component tree. A click may close the dialog, so take a new snapshot
        // with shown() afterwards instead of reusing these.
        std::vector<ClickControl*> buttons;
    };

    std::vector<Shown> shown()
    {
        std::vector<Shown> result;
        // Tests destroy the screen to stand for a closed editor; that reads as no open dialogs.
        if (services.screen == nullptr)
            return result;
        for (auto* child : services.screen->getChildren())
        {
            // A dialog is recognised by the Box it puts directly on the screen; other children are
            // passed over.
            auto* shade = dynamic_cast<Box*> (child);
            if (shade == nullptr)
                continue;
            Shown s;
            // A label directly inside a ClickControl is a button's caption, so it is left out. If
            // several labels remain, the last one found becomes the title.
            for (auto* label : findAllUnder<LabelElement> (*shade))
                if (dynamic_cast<ClickControl*> (label->getParentComponent()) == nullptr)
                    s.title = label->currentText();
            for (auto* text : findAllUnder<TextElement> (*shade))
                if (text->getText().isNotEmpty())
                    s.texts.add (text->getText());
            s.buttons = findAllUnder<ClickControl> (*shade);
            result.push_back (s);
        }
        return result;
    }

    // Returns the launched links in launch order. A launch must consist of exactly the program
    // name and one link, which shows that the address was neither split nor given extra options.
    juce::StringArray opened() const
    {
        juce::StringArray links;
        for (const auto& arguments : launches.launched)
        {
            EXPECT_EQ (arguments.size(), 2);
            EXPECT_EQ (arguments[0], "xdg-open");
            // The expectations above don't stop the loop, but juce::StringArray gives an empty
            // string for an index out of range, so a malformed launch fails without a crash.
            links.add (arguments[arguments.size() - 1]);
        }
        return links;
    }

    DialogTestServices services;
    RecordingLaunches launches;
    Dialogs* dialogs = nullptr;
};
} // namespace

TEST (DialogMessage, splitsTheTitleLineAndTheMessagesAtBlankLinesOnly)
{
    struct Case
    {
        const char* text;
        const char* title;
        std::vector<const char*> messages;
    };
    // The first line break ends the title, and blank lines then separate the messages. In the
    // sixth case the runs of two and three blank lines yield no empty messages, and the final line
    // break is dropped, leaving "First" and "Second". "Title only" is a title because a break
    // follows it; without one it would be the message.
    const Case cases[] = {
        { "Preset failed to load\nThe file is damaged.\n\nIt was written by a newer version.",
          "Preset failed to load", { "The file is damaged.", "It was written by a newer version." } },
        // Apostrophes and quotes are plain characters, never a reason to join messages.
        { "MIDI\nThe device can't be opened.\n\nIt's \"busy\" or gone.\n\nTry 'another' one.",
          "MIDI", { "The device can't be opened.", "It's \"busy\" or gone.", "Try 'another' one." } },
        { "Title\nOne message\nover two lines", "Title", { "One message\nover two lines" } },
        // Without a line break the whole text is the message; nothing is cut off.
        { "Worker UpdateCheck, exception: bad_alloc", "", { "Worker UpdateCheck, exception: bad_alloc" } },
        { "Title only\n", "Title only", {} },
        { "Title\n\n\nFirst\n\n\n\nSecond\n", "Title", { "First", "Second" } },
        { "", "", {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto message = DialogMessage::fromEventText (c.text);
        EXPECT_EQ (message.title, c.title);
        juce::StringArray expected;
        for (auto* m : c.messages)
            expected.add (m);
        EXPECT_EQ (message.messages, expected);
    }
}

TEST (DialogsAddress, theShownAddressDropsTheSchemeAndALeadingWww)
{
    const std::pair<const char*, const char*> cases[] = {
        { "https://www.example.org/tidewell?x=1", "example.org/tidewell?x=1" },
        { "https://example.org", "example.org" },
        { "http://wwwx.example.org", "wwwx.example.org" },
        { "mailto:someone@example.org", "" },
        { "", "" },
    };
    for (const auto& [url, address] : cases)
        EXPECT_EQ (Dialogs::shownAddress (url), address) << url;
}

TEST_F (DialogsTest, aConfirmedWebsiteOpensOnlyOnOk)
{
    dialogs->initialize (*services.screen);
    const juce::URL url ("https://www.example.org/artist");

    struct Case
    {
        const char* what;
        int button; // -1: the editor closes
        bool opens;
    };
    // The closing case has to come last: it destroys the screen, and there is nothing left to open
    // another dialog on.
    for (const auto& c : { Case { "OK", 0, true }, Case { "Cancel", 1, false }, Case { "closed", -1, false } })
    {
        SCOPED_TRACE (c.what);
        launches.launched.clear();
        dialogs->confirmOpenWebsite ("Visit Website", url);
        auto dialogsShown = shown();
        ASSERT_EQ (dialogsShown.size(), 1u);
        EXPECT_EQ (dialogsShown[0].title, "VISIT WEBSITE");
        ASSERT_EQ (dialogsShown[0].texts.size(), 1);
        EXPECT_TRUE (dialogsShown[0].texts[0].contains ("example.org/artist"));
        EXPECT_FALSE (dialogsShown[0].texts[0].contains ("www.")) << dialogsShown[0].texts[0];
        EXPECT_FALSE (dialogsShown[0].texts[0].contains ("https:"));
        ASSERT_EQ (dialogsShown[0].buttons.size(), 2u);
        EXPECT_TRUE (opened().isEmpty()); // nothing before the answer

        // Button 0 is OK and button 1 is Cancel. For -1 the screen is destroyed with the dialog
        // still open, which must count as a refusal.
        if (c.button >= 0)
            dialogsShown[0].buttons[(size_t) c.button]->click ({});
        else
            services.screen.reset();
        EXPECT_EQ (opened(), c.opens ? juce::StringArray ("https://www.example.org/artist") : juce::StringArray());
        EXPECT_TRUE (shown().empty());
    }
}

TEST_F (DialogsTest, anAddressCannotPlantMarkupInTheConfirmation)
{
    dialogs->initialize (*services.screen);
    // The bracketed part has the shape of a link region with its own target. If it were parsed as
    // markup, the dialog would offer a link to an address other than the one being confirmed.
    dialogs->confirmOpenWebsite ("Visit", juce::URL ("https://example.org/[x|link|https://evil.example]"));
    auto* text = findAllUnder<TextElement> (*services.screen).front();
    // Passes with no regions too; what matters is that none has the kind that opens a link.
    for (const auto& region : text->getRegions())
        EXPECT_NE (region.kind, "link");
}

TEST_F (DialogsTest, anEmptyLinkDoesNothing)
{
    dialogs->initialize (*services.screen);
    dialogs->confirmOpenWebsite ("Visit", juce::URL());
    // The direct route is tried as well, since it opens links without asking and so has no dialog
    // to stop at.
    dialogs->openUrl ({});
    EXPECT_TRUE (shown().empty());
    EXPECT_TRUE (launches.launched.empty());
}

TEST_F (DialogsTest, refusedSchemesAndShellCharactersNeverReachAShell)
{
    dialogs->initialize (*services.screen);
    // Covers foreign schemes, a plain path, a space, a line break, a missing host and an empty
    // string. One launch from any of them fails the check after the loop.
    for (const auto* link : { "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/x", "/usr/bin/xterm",
                              "https://example.org/a b", "https://example.org/\nrm -rf ~", "https:///nohost", "" })
        dialogs->openUrl (link);
    EXPECT_TRUE (launches.launched.empty());

    // Shell characters in a web address stay one argument of xdg-open.
    const juce::String odd ("https://example.org/a;touch$IFS/tmp/x|`id`&$(id)");
    // Unlike the refused addresses, this one has no space or line break. It must pass through
    // unchanged, since an argument list is not interpreted by a shell.
    dialogs->openUrl (odd);
    ASSERT_EQ (launches.launched.size(), 1u);
    EXPECT_EQ (launches.launched[0], juce::StringArray (juce::String ("xdg-open"), odd));

    // A link region in a message goes the same way.
    launches.launched.clear();
    const auto region = [] (const char* kind, const char* parameter)
    {
        RegionParser::Region r;
        r.kind = kind;
        r.parameters.add (parameter);
        return r;
    };
    // Of these four regions, the first alone may launch. The second shows that regions go through
    // the same scheme check, the third that a web address under another kind is ignored, and the
    // last that a region without parameters is tolerated.
    dialogs->getRegionHandler() (region ("link", "https://example.org/x"));
    dialogs->getRegionHandler() (region ("link", "file:///etc/passwd"));
    dialogs->getRegionHandler() (region ("e", "https://example.org/e"));
    dialogs->getRegionHandler() (RegionParser::Region {});
    EXPECT_EQ (opened(), juce::StringArray ("https://example.org/x"));
}

TEST_F (DialogsTest, aMessageEventShowsATitledMultiMessageDialog)
{
    dialogs->initialize (*services.screen);
    services.eventFactory->postStringEvent (EventIds::message, "Preset failed to load\nThe file is damaged.\n\nIt can't be read.");
    EXPECT_TRUE (shown().empty()); // on the next run of the queue
    // Posting merely queues the event; the dialog is built when the queue runs.
    services.queue->runPending();

    auto dialogsShown = shown();
    ASSERT_EQ (dialogsShown.size(), 1u);
    // The title is shown in capitals, whereas the message texts keep their case.
    EXPECT_EQ (dialogsShown[0].title, "PRESET FAILED TO LOAD");
    EXPECT_EQ (dialogsShown[0].texts, juce::StringArray ({ "The file is damaged.", "It can't be read." }));
    ASSERT_EQ (dialogsShown[0].buttons.size(), 1u);
    dialogsShown[0].buttons[0]->click ({});
    EXPECT_TRUE (shown().empty());

    // No line break: the whole text under the title, nothing lost.
    services.eventFactory->postStringEvent (EventIds::message, "Worker UpdateCheck, exception: out of memory");
    services.queue->runPending();
    dialogsShown = shown();
    ASSERT_EQ (dialogsShown.size(), 1u);
    EXPECT_EQ (dialogsShown[0].texts, juce::StringArray ("Worker UpdateCheck, exception: out of memory"));
}

TEST_F (DialogsTest, messagesHeldBeforeTheEditorAreShownOnceItStartsAndHeldAgainAfterIt)
{
    // One message goes to each factory while no editor exists. After the queue has run, both are
    // counted on the queue factory, so that is where the held messages gather.
    services.eventFactory->postStringEvent (EventIds::message, "First\nHeld on the queue factory.");
    services.directFactory->postStringEvent (EventIds::message, "Second\nHeld on the direct factory.");
    services.queue->runPending();
    EXPECT_TRUE (shown().empty());
    EXPECT_EQ (services.eventFactory->getNumCollected(), 2);

    dialogs->initialize (*services.screen);
    // Starting the editor ends collecting on both factories, but the held messages still need a
    // run of the queue. They then appear in the order they were posted.
    EXPECT_FALSE (services.eventFactory->isCollecting());
    EXPECT_FALSE (services.directFactory->isCollecting());
    services.queue->runPending();
    auto dialogsShown = shown();
    ASSERT_EQ (dialogsShown.size(), 2u);
    EXPECT_EQ (dialogsShown[0].title, "FIRST");
    EXPECT_EQ (dialogsShown[1].title, "SECOND");
    // A second run would show duplicates if the delivered messages were still held.
    services.queue->runPending();
    EXPECT_EQ (shown().size(), 2u); // once each

    // The editor goes: later messages wait for the next one.
    services.screen.reset();
    EXPECT_TRUE (dialogs->isClosing());
    EXPECT_TRUE (services.eventFactory->isCollecting());
    EXPECT_TRUE (services.directFactory->isCollecting());
    services.eventFactory->postStringEvent (EventIds::message, "Third\nKept.");
    services.queue->runPending();
    // A count of 1 means that just the third message is held and the two already shown are not
    // kept again.
    EXPECT_EQ (services.eventFactory->getNumCollected(), 1);
}

TEST_F (DialogsTest, theMessageDialogHasOneButtonAndTheHeightOfItsNote)
{
    dialogs->initialize (*services.screen);
    // The note here is just spaces and must count as none, giving the lower panel of 150; the real
    // note below gives 164.
    dialogs->showMessageDialog ("New Update", "Version 2.1 is out.", "  ", "OK");
    dialogs->showMessageDialog ("New Update", "Version 2.1 is out.", "Get it from the website.", "Later");
    auto panels = findAllUnder<Box> (*services.screen);
    std::vector<int> heights;
    for (auto* box : panels)
        if (box->getParentComponent() != services.screen.get() && box->getWidth() == 416)
            heights.push_back (box->getHeight());
    EXPECT_EQ (heights, (std::vector<int> { 150, 164 }));
    auto dialogsShown = shown();
    ASSERT_EQ (dialogsShown.size(), 2u);
    EXPECT_EQ (dialogsShown[1].buttons.size(), 1u);
    // Closes the newer dialog first; the older one must still answer its own button afterwards.
    dialogsShown[1].buttons[0]->click ({});
    dialogsShown[0].buttons[0]->click ({});
    EXPECT_TRUE (shown().empty());
}

TEST_F (DialogsTest, prepareDialogGivesProviderParentAndLinkHandler)
{
    dialogs->initialize (*services.screen);
    auto* dialog = dialogs->prepareDialog (new ConfirmDialog (164, "T", { "OK" }, "x", {}));
    EXPECT_EQ (dialog->getServiceProvider(), &services.provider);
    EXPECT_EQ (dialog->getParentComponent(), services.screen.get());
    // Stops the test on failure, because the next statement calls the handler.
    ASSERT_TRUE (static_cast<bool> (dialog->getLinkHandler()));
    dialog->getLinkHandler() ("https://example.org/from-dialog");
    EXPECT_EQ (opened(), juce::StringArray ("https://example.org/from-dialog"));
    // The test still owns the dialog here, and the juce::Component destructor takes it off the
    // screen.
    delete dialog; // never opened
}
