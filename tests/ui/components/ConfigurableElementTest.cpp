/*
 * Checks how an element takes over sets of attribute lists, keeps one of them selected and reports
 * changes, and how it gets its bounds in a parent. The fixture builds a probe with a known number
 * of lists and a known selection, then zeroes its counters, so a test counts only the
 * notifications of its own calls. Configuring and setting styles replace the lists, while merging
 * writes into the lists already there.
 */
#include "support/UiTestServices.h"
#include "ui/components/ConfigurableElement.h"
#include "ui/layout/Placement.h"
#include "ui/style/ElementAttributes.h"

#include <gtest/gtest.h>

namespace
{
AttributeList back (juce::uint32 argb)
{
    return AttributeList::fromEntries ({ { BoxAttributes::BACK, juce::Colour (argb) } });
}

// Counts its notifications, and may prefer a size.
struct ProbeElement : public ConfigurableElement
{
    using ConfigurableElement::ConfigurableElement;

    void selectedStyleChanged() override { ++selectionChanges; }
    void restyle() override { ++restyles; }
    std::optional<Size> preferredSize() override { return preferred; }

    int selectionChanges = 0, restyles = 0;
    std::optional<Size> preferred;
};

struct ConfigurableElementTest : ::testing::Test
{
    // An element holding `count` lists with list `selected` in force and no
    // notification counted yet.
    std::unique_ptr<ProbeElement> elementWith (size_t count, int selected)
    {
        auto element = std::make_unique<ProbeElement> (services.provider);
        element->setStyles (AttributeListSet (count), selected);
        // setStyles() notifies as well, so the counters are cleared only after it has run.
        element->selectionChanges = element->restyles = 0;
        return element;
    }

    UiTestServices services;
};
} // namespace

TEST_F (ConfigurableElementTest, configureKeepsAnIndexInRangeAndOtherwiseSelectsTheFirstList)
{
    struct Case
    {
        int selectedBefore;
        int expectedSelected;
        int expectedSelectionChanges;
    };
    // The element starts with four lists and gets two. Index 3 no longer exists, so the selection
    // falls to 0 and counts as one change; indices 1 and 0 still exist and are kept without a
    // selection notification.
    for (auto c : { Case { 3, 0, 1 }, Case { 1, 1, 0 }, Case { 0, 0, 0 } })
    {
        auto element = elementWith (4, c.selectedBefore);
        element->configure (services.style ({ back (0xff000001), back (0xff000002) }));
        EXPECT_EQ (element->getSelectedStyle(), c.expectedSelected) << c.selectedBefore;
        EXPECT_EQ (element->selectionChanges, c.expectedSelectionChanges) << c.selectedBefore;
        // The lists themselves were replaced, so one restyle is due even where the index stayed
        // the same.
        EXPECT_EQ (element->restyles, 1) << c.selectedBefore;
        EXPECT_EQ (element->getStyles().size(), 2u);
    }
}

TEST_F (ConfigurableElementTest, anEmptySetChangesNothing)
{
    auto element = elementWith (3, 2);
    // A wrapper around an empty set and a default-made wrapper must both be ignored: the three
    // lists, the selection and the restyle count stay as they were.
    element->configure (services.style ({}));
    element->configure (StyleWrapper());
    element->mergeStyle (services.style ({}));
    EXPECT_EQ (element->getStyles().size(), 3u);
    EXPECT_EQ (element->getSelectedStyle(), 2);
    EXPECT_EQ (element->restyles, 0);
}

TEST_F (ConfigurableElementTest, setStylesWithAnIndexOutOfRangeSelectsTheFirstList)
{
    auto element = elementWith (2, 1);
    // The selection goes from 1 to 0 because -1 is not a valid index. That gives one selection
    // change and, with the new lists, one restyle.
    element->setStyles (AttributeListSet (3), -1);
    EXPECT_EQ (element->getSelectedStyle(), 0);
    EXPECT_EQ (element->selectionChanges, 1);
    EXPECT_EQ (element->restyles, 1);
}

TEST_F (ConfigurableElementTest, mergeStyleMergesListByListAndKeepsListsTheSetDoesNotReach)
{
    auto element = std::make_unique<ProbeElement> (services.provider);
    const auto corners = AttributeList::fromEntries ({ { BoxAttributes::CORNERS, Corners::rounded (3.0f) } });
    element->setStyles ({ corners, corners, corners }, 2);

    // Two lists are merged into three, pairwise by index: lists 0 and 1 gain a BACK, list 2 is not
    // reached. CORNERS must survive in all three, since merging adds to a list and does not
    // replace it.
    element->mergeStyle (services.style ({ back (0xff0000aa), back (0xff0000bb) }));

    const auto& styles = element->getStyles();
    ASSERT_EQ (styles.size(), 3u);
    EXPECT_EQ (*styles[0].find (BoxAttributes::BACK), juce::Colour (0xff0000aa));
    EXPECT_EQ (*styles[1].find (BoxAttributes::BACK), juce::Colour (0xff0000bb));
    EXPECT_EQ (styles[2].find (BoxAttributes::BACK), nullptr);
    for (const auto& list : styles)
        EXPECT_EQ (list.find (BoxAttributes::CORNERS)->radius, 3.0f);
    EXPECT_EQ (element->getSelectedStyle(), 2);
}

TEST_F (ConfigurableElementTest, addToTakesThePreferredSizeBeforeThePlacement)
{
    juce::Component parent;
    ProbeElement sized (services.provider), unsized (services.provider);
    sized.preferred = Size { 30, 12 };
    unsized.setSize (7, 8);

    // The preferred 30 x 12 is applied first, and TopLeft then only sets the position. An element
    // without a preference keeps the 7 x 8 it already had.
    sized.addTo (parent, TopLeft (5, 6));
    unsized.addTo (parent, TopLeft (1, 2));
    EXPECT_EQ (sized.getBounds(), juce::Rectangle<int> (5, 6, 30, 12));
    EXPECT_EQ (unsized.getBounds(), juce::Rectangle<int> (1, 2, 7, 8));

    // The placement still has the last word.
    sized.addTo (parent, Bounds (0, 0, 50, 50));
    EXPECT_EQ (sized.getBounds(), juce::Rectangle<int> (0, 0, 50, 50));
    parent.removeAllChildren();
}
