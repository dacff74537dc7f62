/*
 * Checks a layout helper that works out where the next child goes from the container's current
 * last child. Asking for bounds places nothing: a test has to add a child with them before the
 * next request moves on. The same helper, and a free function, can shrink or grow a container to
 * the edges of its children.
 */
#include "ui/layout/AttachLayout.h"
#include "ui/layout/FitSizeToChildren.h"
#include "ui/layout/Placement.h"

#include <gtest/gtest.h>

namespace
{
// A container of 300 x 24 whose children are owned by the test.
struct Row
{
    Row() { container.setSize (300, 24); }

    juce::Component& addPlaced (juce::Rectangle<int> bounds)
    {
        // A juce::Component does not delete its children, so the array owns them. It is declared
        // after the container and thus destroyed first, and each child leaves its parent as it
        // goes.
        auto& child = *children.add (new juce::Component());
        child.setBounds (bounds);
        container.addAndMakeVisible (child);
        return child;
    }

    juce::Component container;
    juce::OwnedArray<juce::Component> children;
};
} // namespace

TEST (AttachLayout, placesChildrenSideBySideAndMinusOneRepeatsTheLastWidth)
{
    Row row;
    AttachLayout layout (row.container);

    auto& first = row.addPlaced (layout.nextBounds (60));
    auto& second = row.addPlaced (layout.nextBounds (-1));

    EXPECT_EQ (first.getBounds(), juce::Rectangle<int> (0, 0, 60, 24));
    EXPECT_EQ (second.getBounds(), juce::Rectangle<int> (60, 0, 60, 24));
}

TEST (AttachLayout, gapOriginAndNegativeWidths)
{
    Row row;
    AttachLayout layout (row.container);
    layout.setOrigin (5, 3);

    // No child yet: the origin, the default width for -1 and other negatives.
    EXPECT_EQ (layout.nextBounds (-1), juce::Rectangle<int> (5, 3, 300, 24));
    // Same position as before, since no child was added in between.
    EXPECT_EQ (layout.nextBounds (-7), juce::Rectangle<int> (5, 3, 300, 24));
    // keep is handed on for a placement to keep the current width.
    EXPECT_EQ (layout.nextBounds (Placement::keep).getWidth(), Placement::keep);

    layout.setUseGap (true);
    // The gap counts from the origin too, even with no child to keep a distance from.
    EXPECT_EQ (layout.nextBounds (10).getX(), 5 + AttachLayout::defaultGap);

    row.addPlaced ({ 40, 0, 20, 10 });
    // x is the child's right edge plus the gap, 40 + 20 + 13 = 73. The origin still gives y, and
    // the container the height, whatever the child's own are.
    EXPECT_EQ (layout.nextBounds (10), juce::Rectangle<int> (60 + 13, 3, 10, 24));
}

TEST (AttachLayout, followsTheLastChildWhenChildrenGoAndForgetsADeletedContainer)
{
    auto container = std::make_unique<juce::Component>();
    container->setSize (100, 10);
    AttachLayout layout (*container);

    juce::Component a, b;
    a.setBounds (0, 0, 30, 10);
    b.setBounds (30, 0, 20, 10);
    container->addChildComponent (a);
    container->addChildComponent (b);
    // The children are not visible, yet they count: 30 + 20 = 50.
    EXPECT_EQ (layout.nextBounds (5).getX(), 50);

    container->removeChildComponent (&b);
    EXPECT_EQ (layout.getLastChild(), &a);
    EXPECT_EQ (layout.nextBounds (5).getX(), 30);

    container->removeChildComponent (&a);
    container.reset();
    EXPECT_EQ (layout.getLastChild(), nullptr);
    layout.fitToChildren(); // nothing left to fit; must not touch the dead container
}

TEST (AttachLayout, fitToChildrenTakesTheLargestEdgesAndKeepsThePosition)
{
    Row row;
    row.container.setTopLeftPosition (11, 12);
    AttachLayout layout (row.container);
    row.addPlaced ({ 0, 0, 60, 5 });
    row.addPlaced ({ 10, 20, 10, 7 });

    layout.fitToChildren();
    // The edges may come from different children: the first reaches furthest right at 60, the
    // second furthest down at 20 + 7 = 27.
    EXPECT_EQ (row.container.getBounds(), juce::Rectangle<int> (11, 12, 60, 27));

    juce::Component empty;
    empty.setBounds (1, 2, 30, 40);
    // Without children the size becomes zero, but the position stays.
    fitSizeToChildren (empty);
    EXPECT_EQ (empty.getBounds(), juce::Rectangle<int> (1, 2, 0, 0));
}
