/*
 * Each item is tied to an action through its id, which is the action's place in a shared list
 * counted from 1. Showing the menu opens the click absorber first, then hands JUCE a result
 * handler that holds the list and runs the chosen action. The close callbacks go through the
 * absorber when it was opened, otherwise through that handler.
 */
#include "ui/menus/CallbackPopupMenu.h"

#include "ui/menus/PopupCloseClickAbsorber.h"

CallbackPopupMenu::CallbackPopupMenu (const ServiceProvider& provider, juce::LookAndFeel* lookAndFeel)
    : ServiceProviderCarrier (provider),
      builder (provider, *this, StyleWrapper()),
      actions (std::make_shared<std::vector<std::function<void()>>>())
{
    if (lookAndFeel != nullptr)
        setLookAndFeel (lookAndFeel);
}

int CallbackPopupMenu::addCallback (std::function<void()> action)
{
    actions->push_back (std::move (action));
    // The size after appending is the id, so the third action gets 3 and runResult finds it at
    // index 2. Id 0 stays free because JUCE reports a dismissed menu as 0.
    return (int) actions->size();
}

void CallbackPopupMenu::addItem (std::function<void()> action, const juce::String& text, bool enabled, bool ticked)
{
    const int id = addCallback (std::move (action));
    builder.addItem (text, id, {}, enabled, ticked);
}

void CallbackPopupMenu::runResult (const std::vector<std::function<void()>>& actions, int result)
{
    // A result outside the actions (a stray id, a negative one) runs nothing.
    if (result < 1 || result > (int) actions.size())
        return;
    // An item may carry an empty function, and choosing it does nothing.
    if (auto& action = actions[(size_t) result - 1])
        action();
}

void CallbackPopupMenu::showMenuAsync (const juce::PopupMenu::Options& options, std::function<void()> onMenuClosed,
                                       std::function<void()> onFinished)
{
    auto* target = options.getTargetComponent();
    auto* absorber = serviceProvider->getService<PopupCloseClickAbsorber> (ServiceDomain::editor);
    const bool absorbed = absorber != nullptr && target != nullptr;
    if (absorbed)
        absorber->openFor (*target, onMenuClosed, onFinished);

    juce::Component::SafePointer<juce::Component> safeTarget (target);
    // A null safeTarget alone can't tell a deleted target from one that was never given. Without a
    // target the action still runs; with a deleted one it doesn't.
    const bool hadTarget = target != nullptr;
    auto handler = [menuActions = actions, safeTarget, hadTarget, absorbed, onMenuClosed, onFinished] (int result)
    {
        try
        {
            if (! hadTarget || safeTarget != nullptr)
                runResult (*menuActions, result);
        }
        catch (...)
        {
            jassertfalse; // an action let an exception out: it must not reach the menu's callback
        }
        // An opened absorber already holds both callbacks, so calling them here too would run them
        // twice.
        if (! absorbed)
        {
            if (onMenuClosed)
                onMenuClosed();
            if (onFinished)
                onFinished();
        }
    };
    juce::PopupMenu::showMenuAsync (options, std::move (handler));
}
