/*
 * Checks the geometry, results, mouse handling and painting of dialogs laid over a 604 x 308
 * screen component. The fixture gives a new dialog its services and parent, opens it and hands
 * back a plain pointer, which is valid only until the dialog ends, because the dialog deletes
 * itself. Pressing a button delivers that button's index, while losing the shade or the screen
 * delivers -1. Results land in one shared list, so comparing the whole list checks the values and
 * also that nothing was delivered twice. Tests may leave dialogs open, and the fixture's teardown
 * then ends them.
 */
#include "support/DialogTestServices.h"
#include "support/SyntheticMouse.h"
#include "ui/components/Box.h"
#include "ui/controls/click/ClickControl.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/MessageDialog.h"
#include "ui/dialogs/MultiMessageDialog.h"
#include "ui/style/ElementNames.h"
#include "ui/text/LabelElement.h"
#include "ui/text/RegionClickControl.h"
#include "ui/text/TextElement.h"

#include <gtest/gtest.h>

namespace
{
// Collects results in the order they arrive. The callback keeps the address of this object, so the
// object has to stay in place and outlive the dialogs that were given the callback.
struct Results
{
    std::vector<int> received;
    std::function<void (int)> callback() { return [this] (int r) { received.push_back (r); }; }
};

// Each test gets its own services and screen. The expected coordinates throughout rely on the
// screen being 604 x 308, whose vertical centre is 154.
struct OverlayDialogsTest : ::testing::Test
{
    // Opens the dialog over the screen, as the dialog service does.
    template <typename Dialog>
    Dialog* open (Dialog* dialog, std::function<void (int)> callback)
    {
        // Provider and parent have to be set before open: without a parent, open ends the dialog
        // at once with -1 and the pointer returned below would already be dangling.
        dialog->setServiceProvider (&services.provider);
        dialog->setParentComponent (services.screen.get());
        dialog->open (std::move (callback));
        return dialog;
    }

    ConfirmDialog* confirm (int height, juce::String text, juce::String note = {})
    {
        // The dialog is not owned by the test; it deletes itself when it ends. The button order
        // sets the results: OK is 0, Cancel is 1.
        return open (new ConfirmDialog (height, "Visit Website", { "OK", "Cancel" }, text, note), results.callback());
    }

    Box* panelOf (TitleDialog& dialog) { return dialog.getPanel(); }

    Results results; // before the services: dialogs still open when they go report into it
    DialogTestServices services;
};

const juce::String oneLine = "Short.";
// The line count depends on the content width of 366 and on the font, so a change to the wording
// must still wrap onto exactly three lines.
const juce::String threeLines = "This text is long enough to wrap onto a second line of the dialog, and then it "
                                "goes on even further so that a third line is needed as well.";
} // namespace

TEST_F (OverlayDialogsTest, aConfirmDialogSitsCentredInTheEditorWithItsButtonsAtTheBottom)
{
    auto* dialog = confirm (164, oneLine);
    auto* shade = dialog->getShade();
    ASSERT_NE (shade, nullptr);
    EXPECT_EQ (shade->getParentComponent(), services.screen.get());
    EXPECT_EQ (shade->getBounds(), juce::Rectangle<int> (0, 0, 604, 308));

    // Half the free space on each side: x = (604 - 416) / 2 = 94 and y = (308 - 164) / 2 = 72.
    EXPECT_EQ (dialog->getPanel()->getBounds(), juce::Rectangle<int> (94, 72, 416, 164));
    // 25 px margins; the title band (33) and the buttons (26) with their gap (14) off the content.
    EXPECT_EQ (dialog->getContent()->getBounds(), juce::Rectangle<int> (25, 58, 366, 41));
    // Relative to the panel, like the content and the button row, so both start at the left margin
    // of 25.
    EXPECT_EQ (dialog->getTitleLabel()->getBounds(), juce::Rectangle<int> (25, 25, 366, 16));
    // The title was passed as "Visit Website"; the label holds it in capitals.
    EXPECT_EQ (dialog->getTitleLabel()->currentText(), "VISIT WEBSITE");

    // Two buttons: a row of 212 centred on the content, its bottom 25 above the panel's.
    EXPECT_EQ (dialog->getButtonRow()->getBounds(), juce::Rectangle<int> (102, 113, 212, 26));
    // Asserted rather than expected, since the lines below index both buttons.
    ASSERT_EQ (dialog->getButtons().size(), 2u);
    EXPECT_EQ (dialog->getButtons()[0]->getBounds(), juce::Rectangle<int> (0, 0, 100, 26));
    // Relative to the row: 100 for the first button plus a gap of 6. The second button has that
    // gap after it too, which makes the row 2 * 106 = 212 wide.
    EXPECT_EQ (dialog->getButtons()[1]->getBounds(), juce::Rectangle<int> (106, 0, 100, 26));
    // The cast gives null both when no such element is found and when it is of another type, so
    // the assertion below covers both.
    auto* label = dynamic_cast<LabelElement*> (dialog->getButtons()[1]->find (ElementId (ElementNames::LABEL)));
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->currentText(), "Cancel");

    EXPECT_EQ (dialog->getTextRow()->getPosition(), juce::Point<int> (0, 0));
    // Relative to the content. The note row keeps its place under a single line of text even
    // though the note here is empty.
    EXPECT_EQ (dialog->getNoteRow()->getPosition(), juce::Point<int> (0, 19));
    EXPECT_EQ (dialog->rowExtraHeight (dialog->getTextRow()), 0);
}

TEST_F (OverlayDialogsTest, aDialogGrowsByOneLineForEveryLineItsTextWrapsOnto)
{
    auto* shortDialog = confirm (164, oneLine, "A note.");
    // Measured from the dialog itself, so that the expected growth follows the font in use instead
    // of a fixed number.
    const int line = TitleDialog::textOf (shortDialog->getTextRow())->firstLineHeight();
    // With a line height of zero, the comparison of the growth with two line heights would pass
    // without any growth at all.
    ASSERT_GT (line, 10);
    const int shortNoteTop = shortDialog->getNoteRow()->getY();

    auto* longDialog = confirm (164, threeLines, "A note.");
    const auto longPanel = longDialog->getPanel()->getBounds();
    // Growth beyond the one line that the requested height of 164 already allows for. The same
    // amount must show up in the panel, in the content and in the position of the note.
    const int extra = longDialog->rowExtraHeight (longDialog->getTextRow());

    // Three lines: two line heights more (rounding of the line boxes aside).
    EXPECT_NEAR (extra, 2 * line, 2);
    EXPECT_EQ (longPanel.getHeight(), 164 + extra);
    EXPECT_EQ (longDialog->getContent()->getHeight(), 41 + extra);
    EXPECT_EQ (longDialog->getNoteRow()->getY(), shortNoteTop + extra);
    // Still centred, the buttons still 25 above the bottom.
    EXPECT_NEAR (longPanel.getCentreY(), 154, 1);
    // Both values are in panel coordinates, so this holds wherever the panel sits on the screen.
    EXPECT_EQ (longDialog->getButtonRow()->getBottom(), longPanel.getHeight() - 25);
}

TEST_F (OverlayDialogsTest, messageDialogHeightsWithAndWithoutANote)
{
    struct Case
    {
        int height;
        juce::String note;
    };
    // Without a note 150 leaves 150 - 58 - 14 - 26 - 25 = 27 for the content; with one, 164 leaves
    // 41.
    for (const auto& c : { Case { 150, {} }, Case { 164, "Note under the text." } })
    {
        auto* dialog = open (new MessageDialog (c.height, "Notice", { "OK" }, oneLine, c.note), results.callback());
        const auto panel = dialog->getPanel()->getBounds();
        EXPECT_EQ (panel.getHeight(), c.height);
        // Centred on 154: a height of 150 starts at 79, and 164 starts at 72.
        EXPECT_EQ (panel.getY(), 154 - c.height / 2);
        // One button, centred on the content (the 6 px after it count towards the row).
        EXPECT_EQ (dialog->getButtonRow()->getBounds(), juce::Rectangle<int> (155, c.height - 51, 106, 26));
        // The note fits the content.
        EXPECT_LE (dialog->getNoteRow()->getBottom(), dialog->getContent()->getHeight());
        // Ends the dialog with the index as its result, so the pointer must not be used
        // afterwards. It also clears the screen for the next case.
        dialog->buttonPressed (nullptr, 0);
    }
    EXPECT_EQ (results.received, (std::vector<int> { 0, 0 }));
}

TEST_F (OverlayDialogsTest, eachWayOfEndingDeliversItsResultExactlyOnce)
{
    // One way to end an open dialog and the single result it must deliver. The function gets the
    // services as well, because one case destroys the screen instead of touching the dialog.
    struct Case
    {
        const char* what;
        std::function<void (ConfirmDialog&, DialogTestServices&)> end;
        int expected;
    };
    const Case cases[] = {
        { "OK", [] (ConfirmDialog& d, DialogTestServices&) { d.getButtons()[0]->click ({}); }, 0 },
        { "Cancel", [] (ConfirmDialog& d, DialogTestServices&) { d.getButtons()[1]->click ({}); }, 1 },
        { "the editor closes", [] (ConfirmDialog&, DialogTestServices& s) { s.screen.reset(); }, -1 },
        { "the shade is removed", [] (ConfirmDialog& d, DialogTestServices&) { delete d.getShade(); }, -1 },
        { "Cancel twice", [] (ConfirmDialog& d, DialogTestServices&)
          {
              auto* button = d.getButtons()[1];
              // The click deletes the button together with its dialog, so a plain pointer could
              // not be checked afterwards.
              juce::Component::SafePointer<ClickControl> alive (button);
              button->click ({});
              EXPECT_EQ (alive, nullptr); // the dialog closed with the first
          },
          1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        results.received.clear();
        // The case that closes the editor leaves no screen behind, so the next one needs a new
        // screen of the same size before it can open a dialog.
        if (services.screen == nullptr)
        {
            services.screen = std::make_unique<DmComponent> (services.provider);
            services.screen->setSize (604, 308);
        }
        auto* dialog = confirm (164, oneLine);
        // Taken before the dialog ends; by the time it is checked, the plain pointer may point to
        // freed memory.
        juce::WeakReference<AbstractDialog> alive (dialog);
        c.end (*dialog, services);
        EXPECT_EQ (results.received, (std::vector<int> { c.expected }));
        EXPECT_EQ (alive.get(), nullptr); // it deleted itself
        if (services.screen != nullptr)
        {
            // The shade must have gone along with the dialog, or it would stay over the screen and
            // keep taking clicks.
            EXPECT_EQ (services.screen->getNumChildComponents(), 0);
        }
    }
    // Nothing comes later either.
    services.screen.reset();
    // The list was last cleared at the start of the final case, so the one entry is that case's
    // result. A late -1 from the closing screen would make it two.
    EXPECT_EQ (results.received.size(), 1u);
}

// The callback tears the dialog layer down: the -1 of the going shade must
// not follow the button's result, and nothing touches the deleted dialog.
TEST_F (OverlayDialogsTest, aCallbackThatRemovesTheDialogLayerGetsOneResult)
{
    struct Case
    {
        const char* what;
        int button;
    };
    for (const auto& c : { Case { "OK", 0 }, Case { "Cancel", 1 } })
    {
        SCOPED_TRACE (c.what);
        // The callback destroyed the screen of the previous round, so each round starts with a new
        // one.
        services.screen = std::make_unique<DmComponent> (services.provider);
        services.screen->setSize (604, 308);
        std::vector<int> received;
        // Opened with a callback of its own instead of the shared one, since the callback itself
        // has to destroy the screen.
        auto* dialog = open (new ConfirmDialog (164, "Title", { "OK", "Cancel" }, oneLine, {}),
                             [&] (int r)
                             {
                                 received.push_back (r);
                                 services.screen.reset(); // the editor goes from inside the callback
                             });
        juce::WeakReference<AbstractDialog> alive (dialog);
        // The screen, and the clicked button with it, are destroyed while this call is still
        // running. Code that runs after the callback must therefore not touch the dialog or the
        // button.
        dialog->getButtons()[(size_t) c.button]->click ({});
        EXPECT_EQ (received, (std::vector<int> { c.button }));
        EXPECT_EQ (alive.get(), nullptr);
    }
}

TEST_F (OverlayDialogsTest, withoutAParentTheResultIsMinusOneAtOnce)
{
    // Does not go through the fixture's open, because that would set a parent.
    auto* dialog = new ConfirmDialog (164, "Title", { "OK" }, oneLine, {});
    // Has to be taken before open, which deletes the dialog before it returns.
    juce::WeakReference<AbstractDialog> alive (dialog);
    dialog->setServiceProvider (&services.provider);
    dialog->open (results.callback());
    EXPECT_EQ (results.received, (std::vector<int> { -1 }));
    EXPECT_EQ (alive.get(), nullptr);
}

TEST_F (OverlayDialogsTest, theShadeSwallowsClicksBesideThePanel)
{
    services.screen->setVisible (true); // hit tests look at visible components only
    // Added before the dialog, so the shade lies in front of it. It covers the whole screen and
    // would receive the click if the shade let it through.
    auto* behind = new juce::Component();
    behind->setBounds (0, 0, 604, 308);
    services.screen->addAndMakeVisible (behind);
    auto* dialog = confirm (164, oneLine);

    auto* atCorner = services.screen->getComponentAt (5, 5);
    // The panel covers x from 94 to 510 and y from 72 to 236, so (5, 5) meets the shade alone.
    EXPECT_EQ (atCorner, dialog->getShade());
    // Inside the panel but beside the rows and buttons: still the dialog's.
    auto* inPanel = services.screen->getComponentAt (100, 80);
    // (100, 80) is (6, 8) within the panel, inside its margin of 25. Which part of the dialog
    // answers is left open, as long as it belongs to the shade.
    EXPECT_NE (inPanel, behind);
    EXPECT_TRUE (dialog->getShade()->isParentOf (inPanel) || inPanel == dialog->getShade());
    // A button is reachable.
    const auto button = boundsIn (*dialog->getButtons()[0], *services.screen).getCentre();
    // The hit may land on a child of the button, such as its label, so both the button and its
    // descendants count.
    EXPECT_TRUE (dialog->getButtons()[0]->isParentOf (services.screen->getComponentAt (button))
                 || services.screen->getComponentAt (button) == dialog->getButtons()[0]);
}

TEST_F (OverlayDialogsTest, aMultiMessageDialogShrinksToFewMessagesAndScrollsMany)
{
    // The first argument is the panel's width; unlike the other dialogs, no height is given, as it
    // follows from the messages.
    auto* few = open (new MultiMessageDialog (416, "Errors", { "Only one message." }, { "OK" }), results.callback());
    const auto fewPanel = few->getPanel()->getBounds();
    EXPECT_LT (fewPanel.getHeight(), 400);
    ASSERT_EQ (few->getMessageRows().size(), 1u);
    // The message and the 14 after it, nothing more.
    EXPECT_EQ (few->getContainer()->getHeight(), few->getMessageRows()[0]->getHeight() + 14);
    // The viewport is exactly as high as what it shows, so there is nothing to scroll.
    EXPECT_EQ (few->getViewport()->getHeight(), few->getContainer()->getHeight());
    EXPECT_NEAR (fewPanel.getCentreY(), 154, 1);
    // Ends this dialog first, which puts its 0 ahead of the second dialog's result in the final
    // list.
    few->buttonPressed (nullptr, 0);

    juce::StringArray many;
    for (int i = 0; i < 30; ++i)
        many.add ("Message " + juce::String (i) + " that says what went wrong.");
    auto* lots = open (new MultiMessageDialog (416, "Errors", many, { "OK" }), results.callback());
    // The height stops at 400 however many messages there are, even though the screen is only 308
    // high.
    EXPECT_EQ (lots->getPanel()->getHeight(), 400);
    const auto& rows = lots->getMessageRows();
    ASSERT_EQ (rows.size(), 30u);
    EXPECT_EQ (rows[1]->getY(), rows[0]->getBottom() + 14);
    EXPECT_EQ (lots->getContainer()->getHeight(), rows.back()->getBottom() + 14);
    EXPECT_GT (lots->getContainer()->getHeight(), lots->getViewport()->getHeight());
    EXPECT_TRUE (lots->getViewport()->isVerticalScrollBarShown());
    EXPECT_FALSE (lots->getViewport()->isHorizontalScrollBarShown());
    // The scroll bar sits in the right margin: the rows keep the content's width.
    EXPECT_EQ (lots->getContainer()->getWidth(), 416 - 50);
    // The second dialog is still open and ends with -1 when its screen goes.
    services.screen.reset();
    EXPECT_EQ (results.received, (std::vector<int> { 0, -1 }));
}

TEST_F (OverlayDialogsTest, aLinkInATextRowGoesToTheDialogsLinkHandler)
{
    juce::StringArray links;
    auto* dialog = new ConfirmDialog (164, "Title", { "OK" }, "See [our site|link|https://example.org/help] now.", {});
    // Set before the dialog is opened, which is why the dialog is built here and not by the
    // confirm helper.
    dialog->setLinkHandler ([&] (const juce::String& link) { links.add (link); });
    open (dialog, results.callback());

    auto* row = dialog->getTextRow();
    auto* text = TitleDialog::textOf (row);
    ASSERT_NE (text, nullptr);
    const auto& areas = text->getRegionAreas();
    ASSERT_GE (areas.size(), 2u);
    // The region at index 1 is the link. A region can have several areas, and the first is enough
    // to aim at.
    ASSERT_FALSE (areas[1].empty());
    const auto p = areas[1].front().getCentre().toFloat();
    // The events alone do not tell the test mouse where it is, so it is set to be over the row
    // before they are sent.
    services.mouse->over = row;
    // Played in the order a real click would produce, all at the centre of the link's area.
    row->mouseEnter (syntheticMouseEvent (*row, p));
    row->mouseMove (syntheticMouseEvent (*row, p));
    row->mouseDown (syntheticMouseEvent (*row, p));
    row->mouseUp (syntheticMouseEvent (*row, p));
    EXPECT_EQ (links, juce::StringArray ("https://example.org/help"));
    EXPECT_TRUE (results.received.empty()); // a link is no result
}

TEST_F (OverlayDialogsTest, paintsTheShadePanelTitleAndButtons)
{
    auto* behind = new juce::Component();
    services.screen->addAndMakeVisible (behind);
    auto* dialog = confirm (164, "Do you want to visit [example.org|e]?", "You can come back at any time.");
    // Paints the whole screen, so the pixel positions below are screen coordinates: the panel's
    // origin (94, 72) plus an offset within the panel.
    auto image = paintComponent (*services.screen);
    saveSnapshot (image, "confirm-dialog.png");

    // The shade: black at 0xd9 over nothing.
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0xd9);
    // The panel, opaque.
    const auto panelColour = image.getPixelAt (94 + 5, 72 + 80);
    EXPECT_EQ (panelColour.getARGB(), 0xff19191cu);
    // Some pixels of the title are in the accent colour.
    int accent = 0;
    // The title label's 16 rows: it starts 25 below the panel's top and ends at 41.
    for (int y = 72 + 25; y < 72 + 41; ++y)
        for (int x = 94 + 25; x < 94 + 200; ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // Counts strong yellow pixels only. Smoothed glyph edges mix with the panel colour and
            // may fail the test, hence the low count asked for below.
            accent += (c.getRed() > 200 && c.getGreen() > 180 && c.getBlue() < 120) ? 1 : 0;
        }
    EXPECT_GT (accent, 20);
    // The buttons' backgrounds differ from the panel.
    const auto buttonArea = boundsIn (*dialog->getButtons()[0], *services.screen);
    EXPECT_NE (image.getPixelAt (buttonArea.getX() + 4, buttonArea.getY() + 4), panelColour);

    // Opened while the confirm dialog is still there, so two dialogs are stacked in this snapshot.
    auto* many = open (new MultiMessageDialog (416, "Preset failed to load", { "The file is damaged.", "It was written by a newer version." }, { "OK" }),
                       results.callback());
    saveSnapshot (paintComponent (*services.screen), "multi-message-dialog.png");
    // The upper dialog ends first, so its 0 comes before the 1 of the one below it.
    many->buttonPressed (nullptr, 0);
    dialog->buttonPressed (nullptr, 1);
    saveSnapshot (paintComponent (*services.screen), "after-dialogs.png");
    EXPECT_EQ (results.received, (std::vector<int> { 0, 1 }));
}
