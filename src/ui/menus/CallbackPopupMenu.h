#pragma once

#include "ui/menus/MenuBuilder.h"

#include <functional>
#include <memory>
#include <vector>

// A popup menu whose items carry their own actions, shown asynchronously over
// the editor's click absorber. The menu object may go as soon as it is shown:
// the actions live on in the result handler, which runs the chosen one only
// while the target component still exists. Message thread.
class CallbackPopupMenu : public ServiceProviderCarrier, public juce::PopupMenu
{
public:
    CallbackPopupMenu (const ServiceProvider& provider, juce::LookAndFeel* lookAndFeel);

    CallbackPopupMenu (const CallbackPopupMenu&) = delete;
    CallbackPopupMenu& operator= (const CallbackPopupMenu&) = delete;

    // Appends the action and adds its item; the item's id is the action's
    // number (1 for the first).
    void addItem (std::function<void()> action, const juce::String& text, bool enabled = true, bool ticked = false);

    // Appends an action for an item the caller adds through the builder;
    // returns the number of actions, which is that item's id.
    int addCallback (std::function<void()> action);

    MenuBuilder& getBuilder() noexcept { return builder; }
    int getNumActions() const noexcept { return (int) actions->size(); }
    // Runs the action of the item with that id, as choosing it would.
    void runAction (int itemId) const { runResult (*actions, itemId); }

    // Opens the click absorber for the options' target component, then shows
    // the menu. onMenuClosed runs when the menu window goes, onFinished after
    // the absorber was taken down; without an absorber (or a target) both run
    // in that order when the result arrives.
    void showMenuAsync (const juce::PopupMenu::Options& options, std::function<void()> onMenuClosed = {},
                        std::function<void()> onFinished = {});

    // Runs the action that the result chose: nothing for 0 or a result with
    // no action.
    static void runResult (const std::vector<std::function<void()>>& actions, int result);

private:
    using juce::PopupMenu::addItem;

    MenuBuilder builder;
    std::shared_ptr<std::vector<std::function<void()>>> actions;
};
