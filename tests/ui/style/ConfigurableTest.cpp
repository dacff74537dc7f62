/*
 * Checks how a configurable element holds a set of attribute lists, one of which is selected, and
 * which callbacks a change sets off. A recording subclass logs the callbacks in one string, so the
 * tests compare their number and their order together. Tests that prepare an element first clear
 * that log before the step they examine.
 */
#include "ui/style/Configurable.h"
#include "ui/style/ElementAttributes.h"

#include <gtest/gtest.h>

namespace
{
struct RecordingConfigurable : Configurable
{
    void selectedStyleChanged() override { calls += "selected "; }
    void restyle() override { calls += "restyle "; }

    std::string calls;
};

AttributeList back (juce::uint32 argb)
{
    return AttributeList::fromEntries ({ { BoxAttributes::BACK, juce::Colour (argb) } });
}
} // namespace

TEST (Configurable, startsWithOneEmptyListAndTheBaseKind)
{
    RecordingConfigurable element;
    ASSERT_EQ (element.getStyles().size(), 1u);
    EXPECT_TRUE (element.selectedStyle().isEmpty());
    EXPECT_EQ (element.getSelectedStyle(), 0);
    EXPECT_EQ (&element.kind(), &Configurable::baseKind());
}

TEST (Configurable, setStylesKeepsTheIndexInRange)
{
    const AttributeListSet two { back (0xff000001), back (0xff000002) };
    struct Case { int index; int selected; const char* calls; };
    // Each case starts from a new element with index 0 selected, so just the first one changes the
    // selection. Index 2 is one past the end of the two lists and gives 0, not the last list.
    // Restyling happens even when the index stays the same, because the lists are new.
    const Case cases[] = {
        { 1, 1, "selected restyle " },
        { 0, 0, "restyle " },
        { -1, 0, "restyle " },
        { 2, 0, "restyle " },
    };
    for (const auto& c : cases)
    {
        RecordingConfigurable element;
        element.setStyles (two, c.index);
        EXPECT_EQ (element.getSelectedStyle(), c.selected) << c.index;
        EXPECT_EQ (element.calls, c.calls) << c.index;
        EXPECT_EQ (element.getStyles(), two);
    }

    // From index 1, a set of one list selects 0.
    RecordingConfigurable element;
    element.setStyles (two, 1);
    element.calls.clear();
    element.setStyles ({ back (0xff000003) }, 1);
    EXPECT_EQ (element.getSelectedStyle(), 0);
    EXPECT_EQ (element.calls, "selected restyle ");

    // An empty set changes nothing.
    element.calls.clear();
    // The list from the previous step stays in place, so there is still one to select, and neither
    // callback runs.
    element.setStyles ({}, 0);
    EXPECT_EQ (element.getStyles().size(), 1u);
    EXPECT_EQ (element.calls, "");
}

TEST (Configurable, applyConfigSelectsItsOneList)
{
    RecordingConfigurable element;
    element.setStyles ({ back (0xff000001), back (0xff000002) }, 1);
    element.calls.clear();

    // The old index 1 has no list in the new set of one, so the selection falls back to 0 and is
    // reported before the restyle.
    element.applyConfig (back (0xff000009));
    ASSERT_EQ (element.getStyles().size(), 1u);
    EXPECT_EQ (element.getSelectedStyle(), 0);
    EXPECT_EQ (element.selectedStyle(), back (0xff000009));
    EXPECT_EQ (element.calls, "selected restyle ");
}

TEST (Configurable, setAttributeChangesOnlyTheSelectedList)
{
    RecordingConfigurable element;
    element.setStyles ({ back (0xff000001), back (0xff000002) }, 1);
    element.calls.clear();

    // The first call adds a key the selected list lacks, the second overwrites one it has. Each
    // restyles once, and the selection callback stays silent because the index does not move.
    element.setAttribute (BoxAttributes::CORNERS, Corners::rounded (3.0f));
    element.setAttribute (BoxAttributes::BACK, juce::Colour (0xffabcdef));
    EXPECT_EQ (element.calls, "restyle restyle ");
    EXPECT_EQ (*element.selectedStyle().find (BoxAttributes::CORNERS), Corners::rounded (3.0f));
    EXPECT_EQ (*element.selectedStyle().find (BoxAttributes::BACK), juce::Colour (0xffabcdef));
    EXPECT_EQ (element.getStyles()[0], back (0xff000001));
}
