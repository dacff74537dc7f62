/*
 * Builds a popup menu from the entries in their order and shows it asynchronously over the target
 * component.
 */
#include "wave_editor/menu/WaveMenuPresenter.h"

#include "ui/menus/CallbackPopupMenu.h"

namespace WaveMenuPresenter
{
void show (const ServiceProvider& provider, juce::LookAndFeel* lookAndFeel, WaveMenuEntries entries, juce::Component& target,
           std::optional<juce::Rectangle<int>> screenArea, std::function<void()> closed)
{
    CallbackPopupMenu menu (provider, lookAndFeel);

    for (auto& entry : entries)
    {
        // A section passes on only its text; its action and its enabled and ticked values are not
        // used.
        if (entry.kind == WaveMenuEntry::Kind::section)
            menu.getBuilder().addSectionHeader (entry.text);
        else
            menu.addItem (std::move (entry.action), entry.text, entry.enabled, entry.ticked);
    }

    menu.getBuilder().addMarkerItem();

    auto options = juce::PopupMenu::Options().withTargetComponent (&target);
    if (screenArea.has_value())
        options = options.withTargetScreenArea (*screenArea);

    // The call returns before the user has chosen, so closed and the actions must not refer to the
    // caller's locals.
    menu.showMenuAsync (options, std::move (closed));
}
} // namespace WaveMenuPresenter
