/*
 * Keeps a popup menu as the list of a value's choices and turns a pick or an arrow key into a new
 * index on the value adapter. A press goes through clicked to showPopup, which lets the owner
 * refill the items, shows a ticked copy asynchronously and gets the answer in popupResult. The
 * popupShowing flag ties these steps together and also serves as the control's "on" state. Item
 * ids are one above the value index, because a popup menu reports 0 when nothing was picked.
 */
#include "ui/controls/click/SelectControl.h"

#include "state/model/ValueAdapter.h"
#include "ui/lookandfeel/DmLookAndFeel.h"
#include "ui/menus/MenuBuilder.h"
#include "ui/menus/PopupCloseClickAbsorber.h"

#include <memory>

namespace
{
// Looks into submenus too; a menu of nothing but separators counts as empty.
bool hasChoices (const juce::PopupMenu& menu)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (! it.getItem().isSeparator)
            return true;
    return false;
}

// Visits every item with an id in 1 to steps, submenus included.
template <typename Function>
void forEachValueItem (const juce::PopupMenu& menu, int steps, Function&& function)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        auto& item = it.getItem();
        if (item.itemID >= 1 && item.itemID <= steps)
            function (item);
    }
}

void setTicks (juce::PopupMenu& menu, int currentId)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        auto& item = it.getItem();
        if (! item.isSeparator)
            item.isTicked = item.itemID == currentId;
    }
}
} // namespace

SelectControl::SelectControl (const ServiceProvider& provider, ValueAdapterCarrier carrier, juce::PopupMenu initialMenu)
    : ClickControl (provider, std::move (carrier))
{
    if (auto* lookAndFeel = provider.getService<DmLookAndFeel> (ServiceDomain::editor))
        setLookAndFeel (lookAndFeel);
    setReflectsOn (true);
    updateState();
    if (hasChoices (initialMenu))
        setItems (std::move (initialMenu), {});
    setClickOnMouseDown (true);
    setWantsKeyboardFocus (true);
}

SelectControl::~SelectControl()
{
    // The list is shown asynchronously and would otherwise stay open after its control is gone;
    // its late result is then dropped by the SafePointer in showPopup.
    if (popupShowing)
        juce::PopupMenu::dismissAllActiveMenus();
    setLookAndFeel (nullptr);
}

void SelectControl::setItems (juce::PopupMenu newMenu, std::unordered_map<int, juce::String> newExtraTexts)
{
    menu = std::move (newMenu);
    extraTexts = std::move (newExtraTexts);
    // Raised even without an adapter, since string converters compare this number to know that
    // their cached texts are stale.
    ++itemsVersion;
    auto* adapter = valueAdapter();
    if (adapter == nullptr)
        return;
    enabledByIndex.clear();
    forEachValueItem (menu, adapter->getNumSteps(), [this] (const juce::PopupMenu::Item& item)
    {
        enabledByIndex.emplace (item.itemID - 1, item.isEnabled); // the first item of an id wins
    });
}

void SelectControl::clicked (juce::ModifierKeys)
{
    if (isShowing())
        grabKeyboardFocus();
    showPopup();
}

void SelectControl::valueChanged (ValueAdapter& adapter, StateUpdateContext context)
{
    ClickControl::valueChanged (adapter, context);
}

// Walks from the current index in strides of step until it meets an enabled item; an index without
// an item is skipped like a disabled one. With wrap, a walk that starts inside the range ends when
// it comes back to the current index.
void SelectControl::select (int step, bool wrap)
{
    auto* adapter = valueAdapter();
    if (adapter == nullptr)
        return;
    const int n = adapter->getNumSteps();
    if (n <= 0)
        return;
    const int current = adapter->getIndex();
    int candidate = current;
    for (;;)
    {
        candidate += step;
        // The second modulo handles negative candidates: with n = 4, going back from 0 gives -1,
        // then -1 + 4 = 3.
        if (wrap)
            candidate = ((candidate % n) + n) % n;
        if (candidate < 0 || candidate >= n || candidate == current)
            return;
        auto entry = enabledByIndex.find (candidate);
        if (entry != enabledByIndex.end() && entry->second)
        {
            adapter->setIndex (candidate, {});
            return;
        }
    }
}

// Works on a copy, so ticks and look-and-feel never reach the stored menu. The placeholder item is
// disabled, so its id of 1 can't be picked as the first value.
juce::PopupMenu SelectControl::preparePopupMenu() const
{
    auto copy = menu;
    auto* adapter = valueAdapter();
    const int currentId = adapter != nullptr ? adapter->getIndex() + 1 : 0;
    if (hasChoices (copy))
    {
        setTicks (copy, currentId);
    }
    else
    {
        copy = {};
        copy.addItem (1, "No choice", false, false);
    }
    // The nearest look-and-feel set on the control or a parent, else the default.
    copy.setLookAndFeel (&const_cast<SelectControl*> (this)->getLookAndFeel());
    return copy;
}

void SelectControl::showPopup()
{
    // The flag is set before the callback, so isOn already answers true there. A second call while
    // the list is open posts no further state update.
    const bool justOpened = ! popupShowing;
    popupShowing = true;

    juce::Component::SafePointer<SelectControl> self (this);
    if (onPopup)
    {
        // Called through a copy because the callback may replace onPopup or delete the control. It
        // runs before the menu is prepared, so items it sets appear in this very list.
        auto callback = onPopup;
        callback();
        if (self == nullptr)
            return;
    }

    auto copy = preparePopupMenu();
    auto* adapter = valueAdapter();
    const int currentId = adapter != nullptr ? adapter->getIndex() + 1 : 0;

    if (auto* absorber = serviceProvider->getService<PopupCloseClickAbsorber> (ServiceDomain::editor))
        absorber->openFor (*this, {}, {});

    auto options = juce::PopupMenu::Options()
                       .withTargetComponent (this)
                       .withMinimumWidth (getWidth())
                       .withInitiallySelectedItem (currentId);
    copy.showMenuAsync (options, [self] (int result)
    {
        if (self != nullptr)
            self->popupResult (result);
    });

    if (justOpened)
        postStateUpdate();
}

void SelectControl::popupResult (int result)
{
    // Hiding comes first, so the control is no longer "on" when the value change reaches its
    // listeners. An id above the number of steps closes the list without changing the value.
    hidePopup();
    if (result < 1)
        return;
    if (auto* adapter = valueAdapter(); adapter != nullptr && result <= adapter->getNumSteps())
        adapter->setIndex (result - 1, {});
}

void SelectControl::hidePopup()
{
    // Dismissing the menus can bring a result of 0 back through popupResult; with the flag already
    // cleared, that second pass ends here.
    if (! popupShowing)
        return;
    popupShowing = false;
    juce::PopupMenu::dismissAllActiveMenus();
    postStateUpdate();
}

void SelectControl::postStateUpdate()
{
    // The update runs later from the message loop, by which time the control may have been
    // deleted.
    juce::Component::SafePointer<SelectControl> self (this);
    juce::MessageManager::callAsync ([self]
    {
        if (self != nullptr)
            self->updateState();
    });
}

bool SelectControl::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::leftKey)
    {
        select (-1, wrapAround);
        return true;
    }
    if (code == juce::KeyPress::downKey || code == juce::KeyPress::rightKey)
    {
        select (1, wrapAround);
        return true;
    }
    if (code == juce::KeyPress::returnKey)
    {
        // Return is consumed even while the list is open, but doesn't open it again.
        if (! popupShowing)
            showPopup();
        return true;
    }
    return false;
}

std::unordered_map<int, juce::String> SelectControl::internCreateStringConverterFromItemValues() const
{
    std::unordered_map<int, juce::String> table;
    auto* adapter = valueAdapter();
    if (adapter == nullptr)
        return table;
    forEachValueItem (menu, adapter->getNumSteps(), [&] (const juce::PopupMenu::Item& item)
    {
        table.emplace (item.itemID - 1, MenuBuilder::stripMarks (*serviceProvider, item.text).trim());
    });
    // An index already in the table keeps its item text, so the extra texts only fill gaps.
    for (auto& [index, text] : extraTexts)
        table.emplace (index, text);
    return table;
}

std::function<juce::String (int)> SelectControl::createStringConverterFromItemValues()
{
    struct Cache
    {
        // itemsVersion starts at -1, so -2 makes the first call build the table. Copies of the
        // returned function share this cache through the shared pointer.
        int version = -2;
        std::unordered_map<int, juce::String> table;
    };
    auto cache = std::make_shared<Cache>();
    return [this, cache] (int index) -> juce::String
    {
        if (cache->version != itemsVersion)
        {
            cache->table = internCreateStringConverterFromItemValues();
            cache->version = itemsVersion;
        }
        auto found = cache->table.find (index);
        if (found != cache->table.end())
            return found->second;
        return "Not found: " + juce::String (index);
    };
}
