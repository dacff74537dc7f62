#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

// A built menu as lines, one per item, for comparing structures: "H text"
// for a header, "-" for a separator, "3 text" for the item with id 3, with
// " (off)" and " (ticked)" when it is disabled or ticked. Submenus are not
// entered.
inline std::vector<std::string> menuStructure (const juce::PopupMenu& menu)
{
    std::vector<std::string> lines;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        auto& item = it.getItem();
        if (item.isSectionHeader)
            lines.push_back ("H " + item.text.toStdString());
        else if (item.isSeparator)
            lines.push_back ("-");
        else
            lines.push_back (std::to_string (item.itemID) + " " + item.text.toStdString() + (item.isEnabled ? "" : " (off)")
                             + (item.isTicked ? " (ticked)" : ""));
    }
    return lines;
}
