#include "support/UiTestServices.h"
#include "ui/components/Box.h"

#include <gtest/gtest.h>

namespace
{
constexpr juce::uint32 grey = 0xff808080;
constexpr juce::uint32 red = 0xffff0000;

AttributeList boxStyle (juce::Colour back, std::optional<Corners> corners = {})
{
    auto list = AttributeList::fromEntries ({ { BoxAttributes::BACK, back } });
    if (corners)
        list.set (BoxAttributes::CORNERS, *corners);
    return list;
}

// The box painted over an opaque grey image of its size.
juce::Image paintOverGrey (Box& box)
{
    juce::Image image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (grey));
        box.paintEntireComponent (g, true);
    }
    return image;
}

// Red, allowing for the edge smoothing of a filled path.
bool isRed (juce::Colour c)
{
    return c.getRed() > 0xf0 && c.getGreen() < 0x10 && c.getBlue() < 0x10;
}

bool isGrey (juce::Colour c)
{
    return c.getARGB() == grey;
}

int countPixels (const juce::Image& image, juce::uint32 argb)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y).getARGB() == argb;
    return count;
}

struct BoxTest : ::testing::Test
{
    std::unique_ptr<Box> box (AttributeList style, int w = 40, int h = 20)
    {
        auto b = std::make_unique<Box> (services.provider, services.style ({ std::move (style) }));
        b->setSize (w, h);
        return b;
    }

    UiTestServices services;
};
} // namespace

TEST_F (BoxTest, aTransparentBackPaintsNothingWhateverTheCorners)
{
    for (auto corners : { Corners {}, Corners::rounded (6.0f) })
    {
        auto b = box (boxStyle (juce::Colour (0x00ff0000), corners));
        EXPECT_EQ (countPixels (paintOverGrey (*b), grey), 40 * 20);
    }
    // Never configured: no "BACK" at all.
    Box plain (services.provider, StyleWrapper());
    plain.setSize (10, 10);
    EXPECT_EQ (countPixels (paintOverGrey (plain), grey), 100);
}

TEST_F (BoxTest, squareCornersFillTheWholeBox)
{
    const Corners noneFlagged { 8.0f, false, false, false, false };
    for (auto corners : { std::optional<Corners> {}, std::optional<Corners> (Corners {}), std::optional<Corners> (noneFlagged) })
    {
        auto b = box (boxStyle (juce::Colour (red), corners));
        EXPECT_EQ (countPixels (paintOverGrey (*b), red), 40 * 20);
    }
}

TEST_F (BoxTest, roundedCornersLeaveTheirCornerPixelsAndOnlyThoseFlagged)
{
    // Only the top-left corner rounded.
    auto b = box (boxStyle (juce::Colour (red), Corners { 6.0f, true, false, false, false }));
    const auto image = paintOverGrey (*b);
    EXPECT_TRUE (isGrey (image.getPixelAt (0, 0)));
    EXPECT_TRUE (isRed (image.getPixelAt (39, 0)));
    EXPECT_TRUE (isRed (image.getPixelAt (0, 19)));
    EXPECT_TRUE (isRed (image.getPixelAt (39, 19)));
    EXPECT_TRUE (isRed (image.getPixelAt (20, 10)));
}

TEST_F (BoxTest, theFullRoundRadiusIsHalfTheSmallerSide)
{
    // 40 x 20: radius 10, so the ends are half circles.
    auto b = box (boxStyle (juce::Colour (red), Corners::rounded (Corners::fullRound)));
    const auto image = paintOverGrey (*b);
    // Pixel (2, 2) lies 10.6 from the corner's centre (10, 10): outside a
    // radius of 10, inside one of 6 (the box's height would not matter then).
    EXPECT_TRUE (isGrey (image.getPixelAt (2, 2)));
    EXPECT_TRUE (isGrey (image.getPixelAt (37, 17)));
    EXPECT_TRUE (isRed (image.getPixelAt (3, 10)));
    EXPECT_TRUE (isRed (image.getPixelAt (10, 1)));
    EXPECT_TRUE (isRed (image.getPixelAt (20, 10)));
}

TEST_F (BoxTest, theOutlineFollowsResizeAndRestyle)
{
    auto b = box (boxStyle (juce::Colour (red), Corners::rounded (4.0f)), 20, 20);
    paintOverGrey (*b);
    b->setSize (30, 10);
    auto image = paintOverGrey (*b);
    EXPECT_TRUE (isRed (image.getPixelAt (29, 5))); // the old 20-wide shape would leave it grey
    EXPECT_TRUE (isGrey (image.getPixelAt (29, 0)));

    // A new radius on restyle: pixel (1, 0) lies in the straight edge of a
    // radius-1 outline but outside a radius-5 corner.
    b->setAttribute (BoxAttributes::CORNERS, Corners::rounded (1.0f));
    EXPECT_TRUE (isRed (paintOverGrey (*b).getPixelAt (1, 0)));
    b->setAttribute (BoxAttributes::CORNERS, Corners::rounded (5.0f));
    EXPECT_TRUE (isGrey (paintOverGrey (*b).getPixelAt (1, 0)));

    b->setAttribute (BoxAttributes::CORNERS, Corners {});
    image = paintOverGrey (*b);
    EXPECT_EQ (image.getPixelAt (29, 0).getARGB(), red);
    EXPECT_EQ (countPixels (image, red), 30 * 10);
}

TEST_F (BoxTest, kindAndClicks)
{
    auto b = box (boxStyle (juce::Colour (red)));
    EXPECT_EQ (b->kind().getName().toString(), "Box");
    EXPECT_NE (b->kind().find (BoxAttributes::BACK.id()), nullptr);
    bool self = true, children = false;
    b->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_TRUE (children);
}
