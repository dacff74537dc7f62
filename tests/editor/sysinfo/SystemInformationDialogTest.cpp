/*
 * Feeds the dialog made-up value trees and checks its table layout, its shrinking to fit, the text
 * it copies and the results it reports on closing. The fixture registers a Dialogs service and
 * starts it on a test screen; each dialog then goes through that service, and its result lands in
 * one shared list. Buttons are clicked in code, and the clipboard test is skipped where there is
 * no display.
 */
#include "editor/sysinfo/SystemInformationDialog.h"
#include "platform/LinkOpener.h"
#include "support/DialogTestServices.h"
#include "ui/Dialogs.h"
#include "ui/components/Box.h"
#include "ui/controls/click/ClickControl.h"
#include "ui/services/DesktopMouse.h"
#include "ui/style/ElementNames.h"
#include "ui/text/LabelElement.h"
#include "ui/text/RegionClickControl.h"
#include "ui/text/TextElement.h"

#include <gtest/gtest.h>

namespace
{
// Makes one child per section and one property per row. Row 0 gets the longest name, row 1 an
// integer, and the other rows a text containing link markup. With 4 sections of 6 rows that is 24
// rows, 4 of them numbers. The row number keeps the names distinct, since setting a property twice
// would replace its value.
juce::ValueTree information (int sections, int rowsPerSection)
{
    juce::ValueTree root ("SystemInformation");
    for (int s = 0; s < sections; ++s)
    {
        juce::ValueTree section ("Section");
        section.setProperty ("SectionTitle", "Section " + juce::String (s), nullptr);
        for (int r = 0; r < rowsPerSection; ++r)
            section.setProperty (juce::Identifier ("Row" + juce::String (r) + (r == 0 ? "WithALongName" : "")),
                                 r == 1 ? juce::var (16384) : juce::var ("/home/user/[odd|link|https://evil.example] path"), nullptr);
        // Index -1 appends, so the sections keep the order of their numbers.
        root.addChild (section, -1, nullptr);
    }
    return root;
}

struct SystemInformationDialogTest : ::testing::Test
{
    SystemInformationDialogTest()
    {
        auto owned = std::make_unique<Dialogs> (services.provider, opener);
        // The plain pointer is taken before ownership moves to the provider; it stays usable only
        // while the provider holds the service.
        dialogs = owned.get();
        services.provider.fillServiceOwned (ServiceDomain::editor, std::move (owned));
        dialogs->initialize (*services.screen);
    }

    // Opens a dialog of the full 554 by 258 size and records its result when it ends. The returned
    // pointer must not be used once the dialog has closed.
    SystemInformationDialog* show (juce::ValueTree tree)
    {
        auto* dialog = new SystemInformationDialog (554, 258, tree);
        dialogs->prepareDialog (dialog)->open ([this] (int r) { results.push_back (r); });
        return dialog;
    }

    // Refuses every link, so no test can start a browser. It is declared before the services and
    // therefore outlives the Dialogs object that was given it.
    struct NoOpener : LinkOpener
    {
        bool open (const juce::String&) override { return false; }
    } opener;
    std::vector<int> results; // before the services: dialogs still open when they go report into it
    DialogTestServices services;
    Dialogs* dialogs = nullptr;
};
} // namespace

TEST_F (SystemInformationDialogTest, manyRowsKeepTheSizeAndScrollFewRowsShrinkIt)
{
    auto* many = show (information (4, 6));
    EXPECT_EQ (many->getPanel()->getBounds(), juce::Rectangle<int> (25, 25, 554, 258));
    EXPECT_EQ (many->getTitleLabel()->currentText(), "SYSTEM INFORMATION");
    ASSERT_EQ (many->getButtons().size(), 2u);
    const juce::StringArray expectedButtons ({ "OK", "Copy" });
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ (dynamic_cast<LabelElement*> (many->getButtons()[i]->find (ElementId (ElementNames::LABEL)))->currentText(),
                   expectedButtons[(int) i]);
    // Four sections of six rows are taller than the viewport, which is what makes the scroll bar
    // appear.
    EXPECT_GT (many->getRows()->getHeight(), many->getViewport()->getHeight());
    EXPECT_TRUE (many->getViewport()->isVerticalScrollBarShown());

    // The layout: title, then label and value columns; values aligned after the widest label.
    const auto& section = many->getSections()[0];
    ASSERT_EQ (section.labels.size(), 6u);
    EXPECT_EQ (section.title->getPosition(), juce::Point<int> (0, 0));
    int widest = 0;
    for (auto* label : section.labels)
        widest = std::max (widest, label->getWidth());
    for (size_t i = 0; i < section.labels.size(); ++i)
    {
        EXPECT_EQ (section.labels[i]->getX(), 30);
        // The value column starts after the indent of 30, the widest label and a gap of 10: with a
        // widest label of 120 it would stand at 160.
        EXPECT_EQ (section.values[i]->getX(), widest + 40);
        EXPECT_EQ (section.values[i]->getY(), section.labels[i]->getY());
        EXPECT_LE (section.values[i]->getRight(), many->getRows()->getWidth());
    }
    EXPECT_EQ (section.labels[0]->getY(), section.title->getBottom());
    EXPECT_EQ (many->getSections()[1].title->getY(), section.values.back()->getBottom() + 14);
    // The integer row must come out as bare digits, without grouping or decimals.
    EXPECT_EQ (TitleDialog::textOf (section.values[1])->getText(), "16384");
    // Texts from the system show as written: no link in a value.
    for (const auto& region : TitleDialog::textOf (section.values[0])->getRegions())
        EXPECT_NE (region.kind, "link");
    // Closes the first dialog with OK, which adds the 0 to the results, before the second one
    // opens.
    many->getButtons()[0]->click ({});

    auto* few = show (information (1, 2));
    EXPECT_LT (few->getPanel()->getHeight(), 258);
    // The gap of 14 that separates sections also follows the last one, so it belongs to the height
    // of the rows.
    EXPECT_EQ (few->getRows()->getHeight(), few->getSections()[0].values.back()->getBottom() + 14);
    // With few rows the viewport is exactly as tall as its content, leaving nothing to scroll.
    EXPECT_EQ (few->getViewport()->getHeight(), few->getRows()->getHeight());
    // The shrunken panel stays centred where the full one was: 25 + 258 / 2 = 154, give or take
    // one for an odd height.
    EXPECT_NEAR (few->getPanel()->getBounds().getCentreY(), 154, 1);
    saveSnapshot (paintComponent (*services.screen), "system-information-few.png");
    // Destroying the screen ends the dialog that is still open, which reports -1 because no button
    // was pressed. The pointer to it is dead from here on.
    services.screen.reset();
    EXPECT_EQ (results, (std::vector<int> { 0, -1 }));
}

TEST_F (SystemInformationDialogTest, copyLeavesThePlainTextOnTheClipboardAndTheDialogOpen)
{
    if (! DesktopMouse::hasDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";

    const auto tree = information (2, 3);
    auto* dialog = show (tree);
    saveSnapshot (paintComponent (*services.screen), "system-information.png");
    // Tells whether the dialog still exists without touching a pointer that may already be
    // dangling.
    juce::WeakReference<AbstractDialog> alive (dialog);
    juce::SystemClipboard::copyTextToClipboard ("before");

    // The clipboard holds a different text before each press, so the second press has to copy
    // again to pass. The last "between" stays there and later shows that OK leaves the clipboard
    // alone.
    for (int press = 0; press < 2; ++press)
    {
        dialog->getButtons()[1]->click ({});
        EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), SystemInformationDialog::toPlainText (tree));
        // Stops the test here if copying closed the dialog, because the next press would use a
        // deleted object.
        ASSERT_NE (alive.get(), nullptr);
        juce::SystemClipboard::copyTextToClipboard ("between");
    }
    EXPECT_TRUE (results.empty());

    auto* ok = dialog->getButtons()[0];
    ok->click ({});
    EXPECT_EQ (alive.get(), nullptr);
    EXPECT_EQ (results, (std::vector<int> { 0 }));
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), "between");
}

TEST_F (SystemInformationDialogTest, openWithoutTheServicesShowsNothing)
{
    EXPECT_EQ (SystemInformationDialog::open (services.provider), nullptr);
    // Besides returning null, the call must leave no shade or panel behind on the screen.
    EXPECT_EQ (services.screen->getNumChildComponents(), 0);
}
