/*
 * Checks the two ways a zoom level is chosen: from the display area the editor has to fit in, and
 * from the text of a stored setting. Both tests run a table of cases against the level list from
 * ZoomFit::levels(), so changing that list can change the expected values here.
 */
#include "editor/window/ZoomFit.h"

#include <gtest/gtest.h>

namespace
{
const juce::Point<int> editorSize { 604, 308 };
}

TEST (ZoomFit, LargestFittingLevelForDisplays)
{
    // An empty area stands for no known display, and the expected level is then 200 at either host
    // scale.
    struct Case { std::optional<juce::Rectangle<int>> area; float hostScale; int expected; };
    const Case cases[] = {
        { juce::Rectangle<int> (1024, 768), 1.0f, 150 },    // fit 167
        { juce::Rectangle<int> (1920, 1080), 1.0f, 200 },   // every level below the fit
        { juce::Rectangle<int> (1920, 1080), 2.0f, 150 },   // fit 158 at the host's 200 %
        { juce::Rectangle<int> (614, 388), 1.0f, 75 },      // fit exactly 100: the level below it
        { juce::Rectangle<int> (400, 300), 1.0f, 75 },      // nothing fits: the smallest
        { std::nullopt, 1.0f, 200 },                        // no display: nothing limits
        { std::nullopt, 2.0f, 200 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ZoomFit::largestFitting (c.area, editorSize, c.hostScale, ZoomFit::levels()), c.expected)
            << (c.area ? c.area->toString() : juce::String ("no display")) << " at " << c.hostScale;
}

// A number counts only if it is itself a level: 110 gives 100, not its nearest neighbour by
// rounding. Trailing characters are ignored, as 150% shows.
TEST (ZoomFit, StoredScalingText)
{
    const std::pair<const char*, int> cases[] = {
        { "125", 125 }, { "200", 200 }, { "75", 75 }, { "110", 100 }, { "abc", 100 },
        { "", 100 }, { "150%", 150 }, { "-75", 100 }, { "0", 100 },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ (ZoomFit::fromStoredText (text, ZoomFit::levels()), expected) << '"' << text << '"';
}
