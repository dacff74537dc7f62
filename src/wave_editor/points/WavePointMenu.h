#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

// The entries of a popup menu as data: section headers and items with their
// action, enabled state and tick, in menu order. The wave editor builds its
// menus this way and hands them to the menu presenter of its control, which
// shows them through the toolkit's popup menu. Message thread.
struct WaveMenuEntry
{
    enum class Kind
    {
        section,
        item
    };

    Kind kind = Kind::item;
    juce::String text;
    std::function<void()> action;
    bool enabled = true;
    bool ticked = false;

    static WaveMenuEntry section (const juce::String& text) { return { Kind::section, text, {}, false, false }; }
};

using WaveMenuEntries = std::vector<WaveMenuEntry>;
