/*
 * Builds a whole editor for each test and checks the assembled main screen: where its fixed parts
 * sit, what its main menu lists, and what one menu item opens. The menu is not shown on screen;
 * the builder service fills a CallbackPopupMenu, which the tests read as text lines or run by item
 * id. Positions are literal pixels on a 604 by 308 screen, so a deliberate layout change has to be
 * repeated here.
 */
#include "editor/EditorRig.h"

#include "editor/menu/MainMenu.h"
#include "editor/text/Texts.h"
#include "ui/controls/click/ClickControl.h"
#include "ui/lookandfeel/DmLookAndFeel.h"
#include "ui/menus/CallbackPopupMenu.h"
#include "ui/menus/MainMenuBuilder.h"
#include "ui/menus/PopupCloseClickAbsorber.h"
#include "ui/tips/TipClient.h"
#include "ui/tips/TipView.h"
#include "ui/menus/MenuStructure.h"

#include <algorithm>

namespace
{
// Builds a new menu on every call, so the lines reflect the state at that moment. After changing a
// setting, call it again instead of reusing earlier lines.
std::vector<std::string> mainMenu (EditorRig& rig)
{
    auto& provider = rig.provider();
    CallbackPopupMenu menu (provider, provider.getService<DmLookAndFeel> (ServiceDomain::editor));
    provider.getService<MainMenuBuilder> (ServiceDomain::editor)->buildMenu (menu);
    return menuStructure (menu);
}

// Drops everything up to the first space of a line and compares the rest in full. A suffix counts
// as text: a line ending in " (ticked)" is found only when the caller passes that suffix too.
bool hasItem (const std::vector<std::string>& lines, const juce::String& text)
{
    return std::any_of (lines.begin(), lines.end(), [&] (const std::string& line)
    {
        const juce::String s (line);
        // Without the header test, "H Load FXP" would pass as the item "Load FXP", since the text
        // after the first space is the same.
        return ! s.startsWith ("H ") && s.fromFirstOccurrenceOf (" ", false, false) == text;
    });
}

// Matches the whole line, prefix included, so an item with the same words as a section title does
// not count as a header.
bool hasHeader (const std::vector<std::string>& lines, const juce::String& text)
{
    return std::find (lines.begin(), lines.end(), ("H " + text).toStdString()) != lines.end();
}
} // namespace

// The fixed parts of the main screen and where they are.
TEST (MainScreen, buildsItsLayersAndDecorations)
{
    EditorRig rig;
    auto& provider = rig.provider();
    auto* screen = rig.editor->getMainScreen();
    ASSERT_NE (screen, nullptr);
    // The registered service must be the very object the editor hands out, or code that looks the
    // screen up would work on another one.
    EXPECT_EQ (provider.getService<MainScreen> (ServiceDomain::editor), screen);
    EXPECT_TRUE (screen->isOpaque());
    EXPECT_EQ (screen->getBounds(), juce::Rectangle<int> (0, 0, 604, 308));
    EXPECT_NE (screen->getDrawable(), nullptr); // the background picture

    auto* layer = screen->getDialogLayer();
    ASSERT_NE (layer, nullptr);
    // The screen hands the layer out, but its parent is the editor, which makes it a sibling above
    // the screen's own content.
    EXPECT_EQ (layer->getParentComponent(), rig.editor);
    EXPECT_EQ (layer->getBounds(), juce::Rectangle<int> (0, 0, 604, 308));
    EXPECT_TRUE (layer->isAlwaysOnTop());
    // Both flags start as the opposite of what is expected, so a call that left them unchanged
    // would fail the test.
    bool self = true, children = false;
    layer->getInterceptsMouseClicks (self, children);
    // The layer covers the full 604 by 308 area and stays on top, so it must let clicks through
    // itself while its children still receive them. Otherwise the controls underneath could not be
    // reached.
    EXPECT_FALSE (self);
    EXPECT_TRUE (children);

    auto* absorber = provider.getService<PopupCloseClickAbsorber> (ServiceDomain::editor);
    ASSERT_NE (absorber, nullptr);
    EXPECT_EQ (absorber->getParentComponent(), rig.editor);
    EXPECT_FALSE (absorber->isVisible());

    ASSERT_NE (screen->getTipView(), nullptr);
    EXPECT_EQ (screen->getTipView()->getBounds(), juce::Rectangle<int> (254, 190, 305, 20));
    ASSERT_NE (screen->getMainMenu(), nullptr);
    auto* menuButton = screen->getMainMenu()->getButton();
    ASSERT_NE (menuButton, nullptr);
    EXPECT_EQ (menuButton->getPosition(), juce::Point<int> (577, 6));
    EXPECT_TRUE (menuButton->getClickOnMouseDown());
    // The tip is the button's text with all full stops at its end removed, so a text ending in
    // "..." loses all three.
    EXPECT_EQ (menuButton->tipClient()->getText(), Texts::getInstance().mainMenuButton.get().trimCharactersAtEnd ("."));
    ASSERT_NE (screen->getCoBrandLogo(), nullptr);
    EXPECT_EQ (screen->getCoBrandLogo()->getPosition(), juce::Point<int> (30, 18));
    ASSERT_NE (screen->getMakerLogo(), nullptr);
    EXPECT_EQ (screen->getMakerLogo()->getPosition(), juce::Point<int> (386, 216));

    // The trigger hints sit centred above the tip line.
    auto* hint = rig.editor->getMidiTriggerHint().hintBox.getComponent();
    ASSERT_NE (hint, nullptr);
    // The tip line starts at y 190, which puts the top of the hint at 168.
    EXPECT_EQ (hint->getY(), 190 - 22);
    // The integer division gives 254 + 152 = 406; the tolerance of one pixel absorbs the rounding
    // of odd widths.
    EXPECT_NEAR (hint->getBounds().getCentreX(), 254 + 305 / 2, 1);
    // Each hint whole inside the screen, or its help button is cut off.
    for (auto* box : { hint, rig.editor->getAudioTriggerHint().hintBox.getComponent() })
    {
        ASSERT_NE (box, nullptr);
        EXPECT_TRUE (screen->getLocalBounds().contains (box->getBounds())) << box->getBounds().toString();
    }
}

// The menu's sections in this product, and the update marker.
TEST (MainScreen, theMainMenuHoldsTheProductsSections)
{
    EditorRig rig;
    const auto lines = mainMenu (rig);
    EXPECT_TRUE (hasHeader (lines, MainMenuBuilder::sectionHeader (1)));
    EXPECT_TRUE (hasHeader (lines, MainMenuBuilder::sectionHeader (2)));
    EXPECT_TRUE (hasHeader (lines, MainMenuBuilder::sectionHeader (8)));
    EXPECT_TRUE (hasItem (lines, "Load FXP"));
    EXPECT_TRUE (hasItem (lines, "Save FXP"));
    EXPECT_TRUE (hasItem (lines, "System Information"));
    EXPECT_TRUE (hasItem (lines, Texts::getInstance().mainMenuMidiTriggerOptions.get()));
    EXPECT_FALSE (hasItem (lines, "Show Help"));
    EXPECT_FALSE (hasItem (lines, "Update Available")); // no message from the update check

    // The trigger-smoothing item is ticked with the document's flag and flips it.
    auto& smoothing = rig.document->triggerSmoothing;
    // The flag is set on the document, not through the menu, so these checks cover the way from
    // the flag to the tick. Each check rebuilds the menu to see the change.
    smoothing.getSimpleModifier().set (true, {});
    const auto ticked = Texts::getInstance().mainMenuTriggerSmoothing6msLatency.get() + " (ticked)";
    EXPECT_TRUE (hasItem (mainMenu (rig), ticked));
    smoothing.getSimpleModifier().set (false, {});
    EXPECT_FALSE (hasItem (mainMenu (rig), ticked));

    // Event 8 without a message keeps the marker hidden.
    auto* menu = rig.editor->getMainScreen()->getMainMenu();
    ASSERT_NE (menu->getMarker(), nullptr);
    EXPECT_FALSE (menu->getMarker()->isVisible());
    // The event is handed straight to the menu, so the marker can be checked directly afterwards.
    menu->handleEvent (ActionEvent (EventIds::newVersion));
    EXPECT_FALSE (menu->getMarker()->isVisible());
}

// The HELP section's "System Information" opens its dialog over the main
// screen, at the editor's default size less 50 each way.
TEST (MainScreen, theSystemInformationItemOpensItsDialog)
{
    EditorRig rig;
    auto& provider = rig.provider();
    auto* layer = rig.editor->getMainScreen()->getDialogLayer();
    ASSERT_NE (layer, nullptr);
    CallbackPopupMenu menu (provider, provider.getService<DmLookAndFeel> (ServiceDomain::editor));
    provider.getService<MainMenuBuilder> (ServiceDomain::editor)->buildMenu (menu);
    // JUCE keeps item id 0 for "nothing chosen", so it can stand for "not found" here, and the
    // assertion after the loop stops the test before an invalid id is run.
    int id = 0;
    // The iterator stays on the top level by default, so the item must not be moved into a submenu
    // without changing this search.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == "System Information" && ! it.getItem().isSectionHeader)
            id = it.getItem().itemID;
    ASSERT_NE (id, 0);

    // An empty layer at the start proves that the single child found later came from the menu
    // action.
    EXPECT_EQ (layer->getNumChildComponents(), 0);
    menu.runAction (id);
    // The dialog is looked for only after pumping, so the test does not require the action to open
    // it before returning.
    EditorRig::pump (50);
    // The shade over the screen, holding the dialog's panel.
    ASSERT_EQ (layer->getNumChildComponents(), 1);
    // The panel is recognised by its size alone: 604 - 50 = 554 and 308 - 50 = 258. Exactly one
    // component inside the shade may have that size.
    const auto panels = EditorRig::find<juce::Component> (*layer->getChildComponent (0), [] (juce::Component& c)
    {
        return c.getWidth() == 554 && c.getHeight() == 258;
    });
    EXPECT_EQ (panels.size(), 1u);
}
