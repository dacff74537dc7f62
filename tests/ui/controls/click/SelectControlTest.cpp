/*
 * Checks a control that picks a value from the items of a popup menu, where an item's id is its
 * index plus one. Stepping, arrow keys, the popup's result and the string converter all depend on
 * which indices have an enabled item, so the shared menu has a disabled item, a missing one, a
 * submenu and a repeated id. No popup is opened: the tests read the prepared menu and pass results
 * in directly.
 */
#include "state/model/IntBasedState.h"
#include "support/UiTestServices.h"
#include "ui/controls/click/SelectControl.h"

#include <gtest/gtest.h>

namespace
{
// Items for indices 0 to 4 of a six-step value; index 2 is disabled and
// index 5 has no item.
juce::PopupMenu fiveItems()
{
    juce::PopupMenu menu;
    // Ids start at 1 because a PopupMenu uses 0 for "nothing chosen".
    menu.addItem (1, "Zero");
    menu.addItem (2, "One");
    menu.addItem (3, "Two", false);
    menu.addSeparator();
    juce::PopupMenu sub;
    sub.addItem (4, "Three");
    sub.addItem (5, "Four");
    sub.addItem (1, "Zero again"); // the first item of an id wins
    menu.addSubMenu ("More", sub);
    return menu;
}

struct SelectRig
{
    UiTestServices services;
    IntState<6> value;
    // Declared last, since its initialiser uses the services and the value above.
    SelectControl control { services.provider, ValueAdapterCarrier (value), fiveItems() };
};

std::vector<std::pair<int, bool>> ticksOf (const juce::PopupMenu& menu)
{
    std::vector<std::pair<int, bool>> ticks;
    // The iterator also goes into submenus. Separators and the submenu's own entry have id 0 and
    // are left out.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().itemID != 0)
            ticks.emplace_back (it.getItem().itemID, it.getItem().isTicked);
    return ticks;
}
} // namespace

TEST (SelectControl, stepsOverDisabledAndMissingValuesWithAndWithoutWrap)
{
    struct Case
    {
        int from, step;
        bool wrap;
        int to;
    };
    // Where no further value can be reached, "to" equals "from". With wrap, a step back from 0
    // meets index 5, which has no item, and ends at 4.
    const Case cases[] = {
        { 1, 1, false, 3 },  // over the disabled index 2
        { 3, -1, false, 1 },
        { 4, 1, false, 4 },  // index 5 has no item and ends the value
        { 4, 1, true, 0 },   // wraps over it
        { 0, -1, false, 0 },
        { 0, -1, true, 4 },
        { 0, 1, true, 1 },
    };
    for (const auto& c : cases)
    {
        SelectRig rig;
        rig.value.setIndex (c.from, {});
        rig.control.select (c.step, c.wrap);
        EXPECT_EQ (rig.value.getIndex(), c.to) << c.from << " " << c.step << " " << c.wrap;
    }
}

TEST (SelectControl, aFullTurnWithoutAnotherEnabledValueChangesNothing)
{
    UiTestServices services;
    // From index 0 the search passes the disabled 1 and the missing 2 and is back at its start,
    // where it must stop instead of going round forever.
    IntState<3> value;
    juce::PopupMenu menu;
    menu.addItem (1, "Only");
    menu.addItem (2, "Off", false);
    SelectControl control (services.provider, ValueAdapterCarrier (value), menu);
    control.select (1, true);
    EXPECT_EQ (value.getIndex(), 0);
}

TEST (SelectControl, arrowKeysStepAndModifiedKeysAreNotTaken)
{
    SelectRig rig;
    rig.value.setIndex (1, {});
    // Down and right step forward, up and left step back, each time over the disabled index 2.
    EXPECT_TRUE (rig.control.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (rig.value.getIndex(), 3);
    EXPECT_TRUE (rig.control.keyPressed (juce::KeyPress (juce::KeyPress::leftKey)));
    EXPECT_EQ (rig.value.getIndex(), 1);
    EXPECT_TRUE (rig.control.keyPressed (juce::KeyPress (juce::KeyPress::rightKey)));
    EXPECT_EQ (rig.value.getIndex(), 3);
    EXPECT_TRUE (rig.control.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (rig.value.getIndex(), 1);

    // Returning false leaves the key to other handlers.
    for (auto mods : { juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier, juce::ModifierKeys::altModifier })
        EXPECT_FALSE (rig.control.keyPressed (juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys (mods), 0)));
    EXPECT_FALSE (rig.control.keyPressed (juce::KeyPress ('a')));
    EXPECT_EQ (rig.value.getIndex(), 1);

    // The wrap setting decides at the last enabled value.
    rig.value.setIndex (4, {});
    // Wrapping is off until it is asked for, so the value stays at 4.
    rig.control.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (rig.value.getIndex(), 4);
    rig.control.setWrapAround (true);
    rig.control.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (rig.value.getIndex(), 0);
}

TEST (SelectControl, thePopupTicksTheCurrentValueOrOffersNoChoice)
{
    SelectRig rig;
    rig.value.setIndex (3, {});
    const auto shown = rig.control.preparePopupMenu();
    // Index 3 is id 4, ticked although it sits in the submenu. The last entry is the repeated id
    // 1.
    const std::vector<std::pair<int, bool>> expected { { 1, false }, { 2, false }, { 3, false },
                                                       { 4, true },  { 5, false }, { 1, false } };
    EXPECT_EQ (ticksOf (shown), expected);
    // The stored menu gets no tick, so an old one cannot linger when the value changes.
    EXPECT_EQ (ticksOf (rig.control.getMenu()), (std::vector<std::pair<int, bool>> { { 1, false }, { 2, false }, { 3, false }, { 4, false }, { 5, false }, { 1, false } }));

    UiTestServices services;
    IntState<2> value;
    juce::PopupMenu separatorsOnly;
    separatorsOnly.addSeparator();
    SelectControl empty (services.provider, ValueAdapterCarrier (value), separatorsOnly);
    const auto none = empty.preparePopupMenu();
    juce::PopupMenu::MenuItemIterator it (none);
    ASSERT_TRUE (it.next());
    EXPECT_EQ (it.getItem().text, "No choice");
    // Id 1 would stand for index 0, so the placeholder has to be disabled to keep it from being
    // chosen.
    EXPECT_EQ (it.getItem().itemID, 1);
    EXPECT_FALSE (it.getItem().isEnabled);
    EXPECT_FALSE (it.getItem().isTicked);
    EXPECT_FALSE (it.next());
}

TEST (SelectControl, theResultSetsTheChosenIndexAndNothingElseDoes)
{
    SelectRig rig;
    rig.value.setIndex (1, {});
    // 0 is what a dismissed menu returns; 7 and 99 lie above 6, the highest id the six-step value
    // could have.
    for (int result : { 0, -3, 7, 99 })
    {
        rig.control.popupResult (result);
        EXPECT_EQ (rig.value.getIndex(), 1) << result;
    }
    rig.control.popupResult (5);
    EXPECT_EQ (rig.value.getIndex(), 4);
    EXPECT_FALSE (rig.control.isPopupShowing());
}

TEST (SelectControl, theStringConverterFollowsTheItems)
{
    SelectRig rig;
    auto converter = rig.control.createStringConverterFromItemValues();
    EXPECT_EQ (converter (0), "Zero");
    EXPECT_EQ (converter (3), "Three");
    // Index 5 is in the value's range but has no item; 7 is outside the range. Both give the same
    // kind of text.
    EXPECT_EQ (converter (5), "Not found: 5");
    EXPECT_EQ (converter (7), "Not found: 7");

    juce::PopupMenu marked;
    // The marks before the text are dropped by the converter, which gives just "Loud".
    marked.addItem (1, "#{24}#=ff00ff00Loud");
    marked.addItem (6, "Last");
    // The extra names are keyed by index and fill gaps only: index 1 has no item and gets "Extra",
    // while index 5 has the item with id 6, which wins over "Shadowed". The converter made earlier
    // sees the new items, so it looks them up when called.
    rig.control.setItems (marked, { { 1, "Extra" }, { 5, "Shadowed" } });
    EXPECT_EQ (converter (0), "Loud");
    EXPECT_EQ (converter (1), "Extra");
    EXPECT_EQ (converter (5), "Last");
    EXPECT_EQ (converter (3), "Not found: 3");
}
