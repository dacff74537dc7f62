/*
 * Providers are collected per section, and buildMenu lets them add their items to a menu in
 * section order, and in order of registration within a section.
 */
#include "ui/menus/MainMenuBuilder.h"

#include "ui/menus/CallbackPopupMenu.h"

const juce::String& MainMenuBuilder::sectionHeader (int section)
{
    // The position in this list is the section's index, so a new entry must keep the order and
    // match numSections.
    static const std::array<juce::String, numSections> headers {
        "MIDI",          "MIDI & AUDIO TRIGGER", "PRESET",  "PRESET LIBRARY", "NOISE & REVERB FILES", "BOUNCE & TRANSIENT FILES",
        "SCALING",       "SETTINGS",             "HELP",    "ADMIN: SETUP",   "ADMIN: PACKS",         {},
    };
    // The function returns a reference, so the empty header for a bad index has to outlive the
    // call.
    static const juce::String none;
    return section >= 0 && section < numSections ? headers[(size_t) section] : none;
}

void MainMenuBuilder::addItemProvider (int section, ItemProvider provider)
{
    if (section < 0 || section >= numSections)
    {
        jassertfalse;
        return;
    }
    sections[(size_t) section].push_back (std::move (provider));
}

size_t MainMenuBuilder::numProviders (int section) const
{
    return section >= 0 && section < numSections ? sections[(size_t) section].size() : 0;
}

void MainMenuBuilder::buildMenu (CallbackPopupMenu& menu) const
{
    for (int section = 0; section < numSections; ++section)
    {
        auto& providers = sections[(size_t) section];
        if (providers.empty())
            continue;

        // Straight into the menu: the builder's group state stays as it is.
        if (auto& header = sectionHeader (section); header.isNotEmpty())
            static_cast<juce::PopupMenu&> (menu).addSectionHeader (header);

        // Empty providers are skipped, yet they count as registered: a section holding only those
        // still gets its header and gap.
        for (auto& provider : providers)
            if (provider)
                provider (menu);

        menu.getBuilder().addSectionGap();
    }
}
