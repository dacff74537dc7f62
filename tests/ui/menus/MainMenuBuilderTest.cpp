/*
 * Checks how the main menu is put together from item providers registered under section numbers,
 * and how a menu result is turned into an action. Providers are collected first and run only when
 * buildMenu fills a CallbackPopupMenu, which numbers the items from 1 as they arrive. The finished
 * menus are compared as lines of text, where entries starting with "H ##" are spacers.
 */
#include "support/UiTestServices.h"
#include "ui/menus/CallbackPopupMenu.h"
#include "ui/menus/MainMenuBuilder.h"
#include "ui/menus/MenuStructure.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

namespace
{
MainMenuBuilder::ItemProvider items (std::vector<juce::String> texts, std::vector<std::string>* ran = nullptr)
{
    // Texts are captured by value because the provider runs long after this call has returned. The
    // ran pointer is not copied deeply, so a vector passed in must outlive the menu.
    return [texts, ran] (CallbackPopupMenu& menu)
    {
        for (auto& text : texts)
            menu.addItem ([ran, text] { if (ran != nullptr) ran->push_back (text.toStdString()); }, text);
    };
}
} // namespace

TEST (MainMenuBuilder, fillsOnlySectionsWithProvidersEachUnderItsHeaderWithAGap)
{
    UiTestServices services;
    MainMenuBuilder builder;
    // Section 8 is registered before section 1 and still comes out after it. Within one section,
    // providers run in the order they were added.
    builder.addItemProvider (8, items ({ "Tutorials" }));
    builder.addItemProvider (1, items ({ "MIDI Setup", "Trigger" }));
    builder.addItemProvider (1, items ({ "Emit notes" }));

    // The second round shows that building uses nothing up: the providers remain, and the new menu
    // counts from 1 again.
    for (int round = 0; round < 2; ++round) // built again the same way
    {
        CallbackPopupMenu menu (services.provider, nullptr);
        builder.buildMenu (menu);
        EXPECT_EQ (menuStructure (menu), (Lines { "H MIDI & AUDIO TRIGGER", "H ##t", "1 MIDI Setup", "2 Trigger", "3 Emit notes",
                                                  "H ##3", "H HELP", "4 Tutorials", "H ##3" }));
    }
}

TEST (MainMenuBuilder, aProviderThatAddsNothingStillGivesItsHeaderAndGap)
{
    UiTestServices services;
    MainMenuBuilder builder;
    // Having a provider is what makes a section appear, whether or not it adds items.
    builder.addItemProvider (6, [] (CallbackPopupMenu&) {});
    builder.addItemProvider (11, items ({ "Last" })); // the last section has no header
    CallbackPopupMenu menu (services.provider, nullptr);
    builder.buildMenu (menu);
    EXPECT_EQ (menuStructure (menu), (Lines { "H SCALING", "H ##3", "1 Last", "H ##3" }));
}

TEST (MainMenuBuilder, theTwelveSectionsComeInOrderWithTheirHeaders)
{
    UiTestServices services;
    MainMenuBuilder builder;
    // Registered backwards, so the order in the menu can come only from the section numbers.
    for (int section = 11; section >= 0; --section)
        builder.addItemProvider (section, items ({ juce::String (section) }));
    // Valid sections are 0 to 11. These two are dropped, which the action count of 12 confirms.
    builder.addItemProvider (12, items ({ "refused" }));
    builder.addItemProvider (-1, items ({ "refused" }));

    CallbackPopupMenu menu (services.provider, nullptr);
    builder.buildMenu (menu);
    // Keeps the titles and skips the spacers. Twelve sections give eleven titles because the last
    // has none.
    Lines headers;
    for (auto& line : menuStructure (menu))
        if (line.rfind ("H ", 0) == 0 && line.rfind ("H ##", 0) != 0)
            headers.push_back (line.substr (2));
    EXPECT_EQ (headers, (Lines { "MIDI", "MIDI & AUDIO TRIGGER", "PRESET", "PRESET LIBRARY", "NOISE & REVERB FILES",
                                 "BOUNCE & TRANSIENT FILES", "SCALING", "SETTINGS", "HELP", "ADMIN: SETUP", "ADMIN: PACKS" }));
    EXPECT_EQ (menu.getNumActions(), 12);
}

TEST (CallbackPopupMenu, aResultRunsTheActionOfItsItemAndNothingOutsideTheActions)
{
    UiTestServices services;
    std::vector<std::string> ran;
    CallbackPopupMenu menu (services.provider, nullptr);
    for (auto* text : { "one", "two", "three" })
        menu.addItem ([&ran, text] { ran.push_back (text); }, text, true, false);
    // Registers an action without adding an item and returns its id, the next after the three
    // items. The item is then added by hand with that id.
    const int own = menu.addCallback ([&ran] { ran.push_back ("own"); });
    EXPECT_EQ (own, 4);
    menu.getBuilder().addItem ("Own item", own);

    EXPECT_EQ (menuStructure (menu), (Lines { "H ##t", "1 one", "2 two", "3 three", "4 Own item" }));

    // What the result handler does with the menu's actions.
    const std::vector<std::function<void()>> actions { [&ran] { ran.push_back ("one"); }, {}, [&ran] { ran.push_back ("three"); } };
    struct Case
    {
        int result;
        std::vector<std::string> ran;
    };
    // Results count from 1, so 3 runs the action at index 2. Zero is what JUCE reports for a
    // dismissed menu. An empty function, as at 2, is skipped, and results beyond the list or below
    // 1 do nothing.
    const Case cases[] = { { 3, { "three" } }, { 1, { "one" } }, { 2, {} }, { 0, {} }, { 4, {} }, { -1, {} }, { 1000, {} } };
    for (const auto& c : cases)
    {
        ran.clear();
        CallbackPopupMenu::runResult (actions, c.result);
        EXPECT_EQ (ran, c.ran) << c.result;
    }
}
