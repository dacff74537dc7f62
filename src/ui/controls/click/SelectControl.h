#pragma once

#include "ui/controls/click/ClickControl.h"

#include <functional>
#include <unordered_map>

// A control that opens a popup list of its value's choices on press, ticks
// the current one, and steps through the enabled choices with the arrow keys
// (Return opens the list). An item's id is its value index + 1. The list is
// shown over the editor's click absorber, so the click that closes it is not
// taken as a new press. Message thread.
class SelectControl : public ClickControl
{
public:
    SelectControl (const ServiceProvider& provider, ValueAdapterCarrier value, juce::PopupMenu menu = {});
    ~SelectControl() override;

    // Takes the menu over, with texts for values that have no item. Earlier
    // string converters answer with the new texts.
    void setItems (juce::PopupMenu newMenu, std::unordered_map<int, juce::String> newExtraTexts = {});

    // Whether keyboard stepping wraps from the last value to the first.
    void setWrapAround (bool shouldWrap) { wrapAround = shouldWrap; }
    void setOnPopup (std::function<void()> callback) { onPopup = std::move (callback); }

    // Steps to the next enabled choice; nothing at the ends without wrap, and
    // nothing after a full turn with wrap.
    virtual void select (int step, bool wrap);
    virtual void showPopup();
    virtual void hidePopup();

    bool isPopupShowing() const { return popupShowing; }
    bool isOn() const override { return popupShowing; }
    void clicked (juce::ModifierKeys modifiers) override;
    void valueChanged (ValueAdapter& adapter, StateUpdateContext context) override;
    bool keyPressed (const juce::KeyPress& key) override;

    // Turns a value index into the text its list item shows; "Not found: N"
    // for an index without one. Must not outlive the control.
    std::function<juce::String (int)> createStringConverterFromItemValues();

    const juce::PopupMenu& getMenu() const { return menu; }
    int getItemsVersion() const { return itemsVersion; }

    // The menu that showPopup hands to the window: ticks set, or "No choice".
    juce::PopupMenu preparePopupMenu() const;

    // The result of the list: the chosen index, or nothing for 0.
    void popupResult (int result);

private:
    std::unordered_map<int, juce::String> internCreateStringConverterFromItemValues() const;
    void postStateUpdate();

    juce::PopupMenu menu;
    std::unordered_map<int, juce::String> extraTexts;
    int itemsVersion = -1;
    std::unordered_map<int, bool> enabledByIndex;
    bool wrapAround = false;
    bool popupShowing = false;
    std::function<void()> onPopup;
};
