/*
 * Pins down how placements position a component and how they turn into one another. The first test
 * applies each placement through the base class to a fresh component and compares the resulting
 * bounds. The later ones check the arithmetic underneath, the conversions between left, centre and
 * right anchors, and that a converted placement still lands where its anchor says. The value keep
 * runs through nearly all of it: it means "leave this coordinate alone", so sums, differences and
 * conversions have to pass it on unchanged.
 */
#include "ui/layout/Placement.h"

#include <gtest/gtest.h>

namespace
{
constexpr int keep = Placement::keep;

// A new component for each call means no case inherits bounds from an earlier one. The four start
// values all differ, so a coordinate that was kept can be told from one that was swapped or
// zeroed.
juce::Rectangle<int> placed (const Placement& placement, juce::Rectangle<int> start = { 7, 9, 50, 20 })
{
    juce::Component component;
    component.setBounds (start);
    placement.applyTo (component);
    return component.getBounds();
}
} // namespace

TEST (Placement, applyKeepsTheCurrentValueForEveryKeepCoordinate)
{
    struct Case
    {
        const char* what;
        // Held by base pointer because the table mixes placement types; applyTo has to reach the
        // behaviour of the concrete one.
        std::unique_ptr<Placement> placement;
        juce::Rectangle<int> expected;
    };
    // The component starts at (7, 9), 50 x 20.
    Case cases[] = {
        { "TopLeft keep x", std::make_unique<TopLeft> (keep, 10), { 7, 10, 50, 20 } },
        { "TopLeft keep y", std::make_unique<TopLeft> (30, keep), { 30, 9, 50, 20 } },
        { "TopRight at 200", std::make_unique<TopRight> (200, 0), { 150, 0, 50, 20 } },
        { "TopRight keep x", std::make_unique<TopRight> (keep, 3), { 7, 3, 50, 20 } },
        { "TopCenter at 100", std::make_unique<TopCenter> (100, 4), { 75, 4, 50, 20 } },
        { "TopCenter keep both", std::make_unique<TopCenter> (keep, keep), { 7, 9, 50, 20 } },
        { "TopLeftWidth", std::make_unique<TopLeftWidth> (1, 2, 33), { 1, 2, 33, 20 } },
        { "TopLeftWidth keep width", std::make_unique<TopLeftWidth> (1, keep, keep), { 1, 9, 50, 20 } },
        { "TopRightWidth", std::make_unique<TopRightWidth> (100, 2, 30), { 70, 2, 30, 20 } },
        { "TopRightWidth keep width keeps x", std::make_unique<TopRightWidth> (100, 2, keep), { 7, 2, 50, 20 } },
        { "TopRightWidth keep x keeps x", std::make_unique<TopRightWidth> (keep, 2, 30), { 7, 2, 30, 20 } },
        { "TopLeftHeight", std::make_unique<TopLeftHeight> (keep, 5, 44), { 7, 5, 50, 44 } },
        { "Bounds", std::make_unique<Bounds> (1, 2, 3, 4), { 1, 2, 3, 4 } },
        { "Bounds all keep", std::make_unique<Bounds> (keep, keep, keep, keep), { 7, 9, 50, 20 } },
        { "base placement", std::make_unique<Placement>(), { 7, 9, 50, 20 } },
    };
    // A right anchor subtracts the full width, 200 - 50 = 150, and a centre anchor half of it, 100
    // - 25 = 75. TopRightWidth needs both x and width to find the left edge: 100 - 30 = 70. If
    // either is keep, the left edge stays at 7, yet a given width of 30 is still applied.
    for (auto& c : cases)
        EXPECT_EQ (placed (*c.placement), c.expected) << c.what;
}

TEST (Placement, sumsAndDifferencesWithKeepAreKeepAndNeverOverflow)
{
    EXPECT_EQ (Placement::plus (keep, 5), keep);
    EXPECT_EQ (Placement::plus (5, keep), keep);
    // Plain arithmetic would give keep + 5 here, which would pass for an ordinary coordinate.
    EXPECT_EQ (Placement::minus (keep, -5), keep);
    EXPECT_EQ (Placement::minus (3, keep), keep);
    EXPECT_EQ (Placement::plus (2, 3), 5);
    EXPECT_EQ (Placement::minus (2, 3), -1);

    // A real result at the bottom of the range must not turn into keep.
    EXPECT_EQ (Placement::minus (keep + 1, 1), keep + 1);
    // The exact result, -2147493000, does not fit an int. It stops one above keep, so an extreme
    // coordinate is not mistaken for "leave alone"; at the top, the sum stops at the largest int.
    EXPECT_EQ (Placement::minus (-2147483000, 10000), keep + 1);
    EXPECT_EQ (Placement::plus (2147483000, 10000), 2147483647);
}

TEST (Placement, conversionsFollowTheAnchorAndCarryKeep)
{
    struct Case
    {
        const char* what;
        Bounds result;
        Bounds expected;
    };
    const TopLeft topLeft (10, 20);
    const TopCenter centre (100, 20);
    const TopRight topRight (200, 20);
    const TopLeftWidth leftWidth (10, 20, 40);
    const TopRightWidth rightWidth (200, 20, 40);
    const TopLeftHeight leftHeight (10, 20, 30);

    // Brings results of different types into one comparable form. The -1 stands for a field the
    // type does not have, and it differs from keep so that a missing field cannot look like a
    // carried one.
    auto asBounds = [] (const auto& p)
    {
        // For a type without a width the first branch is discarded at compile time, so p.width
        // need not exist there. The decay strips the const reference, which is_base_of would not
        // accept as a class.
        if constexpr (std::is_base_of_v<PositionWidth, std::decay_t<decltype (p)>>)
            return Bounds (p.x, p.y, p.width, -1);
        else
            return Bounds (p.x, p.y, -1, -1);
    };

    // Left plus width gives right, 10 + 40 = 50, and the centre moves by half, 100 - 20 = 80 or
    // 100 + 20 = 120. Halving truncates toward zero: 41 / 2 is 20, giving 80, and -41 / 2 is -20,
    // giving 120.
    Case cases[] = {
        { "TopLeft.toTopRight", asBounds (topLeft.toTopRight (40)), { 50, 20, -1, -1 } },
        { "TopLeft.withWidthFromRight", asBounds (topLeft.withWidthFromRight (40)), { 50, 20, 40, -1 } },
        { "TopLeft.withSize", topLeft.withSize (40, 30), { 10, 20, 40, 30 } },
        { "TopCenter.toTopLeft", asBounds (centre.toTopLeft (40)), { 80, 20, -1, -1 } },
        { "TopCenter.toTopRight", asBounds (centre.toTopRight (40)), { 120, 20, -1, -1 } },
        { "TopCenter odd width", asBounds (centre.withWidthFromLeft (41)), { 80, 20, 41, -1 } },
        { "TopCenter negative odd width", asBounds (centre.toTopLeft (-41)), { 120, 20, -1, -1 } },
        { "TopCenter.withSize", centre.withSize (40, 30), { 80, 20, 40, 30 } },
        { "TopRight.toTopLeft", asBounds (topRight.toTopLeft (40)), { 160, 20, -1, -1 } },
        { "TopRight.withWidthFromRight", asBounds (topRight.withWidthFromRight (40)), { 200, 20, 40, -1 } },
        { "TopRight.withSize", topRight.withSize (40, 30), { 160, 20, 40, 30 } },
        { "TopLeftWidth.toTopRightWidth", asBounds (leftWidth.toTopRightWidth()), { 50, 20, 40, -1 } },
        { "TopLeftWidth.withHeight", leftWidth.withHeight (30), { 10, 20, 40, 30 } },
        { "TopRightWidth.toTopLeftWidth", asBounds (rightWidth.toTopLeftWidth()), { 160, 20, 40, -1 } },
        { "TopRightWidth.toTopLeft", asBounds (rightWidth.toTopLeft()), { 160, 20, -1, -1 } },
        { "TopRightWidth.withHeight", rightWidth.withHeight (30), { 160, 20, 40, 30 } },
        { "TopLeftHeight.withWidth", leftHeight.withWidth (40), { 10, 20, 40, 30 } },
        // keep travels through every conversion
        { "TopCenter keep y", asBounds (TopCenter (100, keep).toTopLeft (40)), { 80, keep, -1, -1 } },
        { "TopLeft keep x to right", asBounds (TopLeft (keep, 1).toTopRight (40)), { keep, 1, -1, -1 } },
        { "TopLeft keep width to right", asBounds (TopLeft (5, 1).toTopRight (keep)), { keep, 1, -1, -1 } },
        { "TopRightWidth keep width", asBounds (TopRightWidth (200, 1, keep).toTopLeftWidth()), { keep, 1, keep, -1 } },
        { "TopRight keep x withSize", TopRight (keep, 1).withSize (40, 30), { keep, 1, 40, 30 } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (c.result.x, c.expected.x);
        EXPECT_EQ (c.result.y, c.expected.y);
        EXPECT_EQ (c.result.width, c.expected.width);
        EXPECT_EQ (c.result.height, c.expected.height);
    }
}

TEST (Placement, aKeepWidthIsNotKeepForTheCentreHalves)
{
    // The centre's halves are taken from the width as it stands.
    const auto left = TopCenter (100, 0).toTopLeft (keep);
    // Half of keep is an ordinary number, so the subtraction no longer recognises it and x comes
    // out as a real, far-off coordinate. Conversions from a centre anchor therefore need an actual
    // width.
    EXPECT_EQ (left.x, 100 - keep / 2);
}

TEST (Placement, aConvertedPlacementPlacesLikeTheOriginal)
{
    // A right-anchored placement turned into bounds puts a 40-wide component
    // where the anchor says.
    juce::Component component;
    component.setSize (40, 10);
    TopRight (200, 5).withSize (40, 10).applyTo (component);
    EXPECT_EQ (component.getRight(), 200);
    // The same component is reused with its width of 40: the left edge becomes 100 - 20 = 80, and
    // the centre is back at 100.
    TopCenter (100, 5).withWidthFromLeft (40).applyTo (component);
    EXPECT_EQ (component.getBounds().getCentreX(), 100);
}
