#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

#include <array>
#include <functional>
#include <vector>

class CallbackPopupMenu;

// The editor's main menu, put together from parts that do not know each
// other: each registers item providers for fixed sections, and every time the
// menu opens the sections are filled in order, each under its header and
// followed by a small gap. A section without providers does not appear.
// Editor domain ("MainMenuBuilder"), message thread.
class MainMenuBuilder : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::mainMenuBuilder(); }

    using ItemProvider = std::function<void (CallbackPopupMenu&)>;

    static constexpr int numSections = 12;

    // The section's header; the last section has none.
    static const juce::String& sectionHeader (int section);

    // Appends the provider to the section (0 to 11); another index is refused
    // and asserts.
    void addItemProvider (int section, ItemProvider provider);

    // Fills the menu from every section that has providers. The sections are
    // left as they are, so the menu can be built again the same way.
    void buildMenu (CallbackPopupMenu& menu) const;

    size_t numProviders (int section) const;

private:
    std::array<std::vector<ItemProvider>, numSections> sections;
};
