#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

// The editor window's zoom arithmetic: the levels it offers, which of them
// fit the display the editor is on, and the level a stored "Scaling"
// preference stands for. Pure functions; the window calls them on the
// message thread.
struct ZoomFit
{
    // Percent, ascending.
    static const std::vector<int>& levels();

    // The largest level strictly below the zoom at which the default size,
    // times the host's scale, still fits the display's user area (less 10
    // pixels across and 80 down); the smallest level when none is below it.
    // With no display (headless, or the X server not up yet) nothing limits
    // the window and the answer is the largest level.
    static int largestFitting (std::optional<juce::Rectangle<int>> userArea, juce::Point<int> defaultSize,
                               float hostScale, const std::vector<int>& zoomLevels);

    // The stored text's leading whole number when it is one of the levels, else 100.
    static int fromStoredText (const juce::String& text, const std::vector<int>& zoomLevels);
};
