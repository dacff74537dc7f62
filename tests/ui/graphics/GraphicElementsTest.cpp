/*
 * Paints graphic elements into transparent images and checks single pixels or pixel counts. The
 * fixture puts an element into a control bound to a shared value, so a test changes the value or
 * the control state and paints again. The ring follows the value, the SVG elements follow the
 * state and its palette, and the background and gradient depend on their style alone. Pixel
 * positions are relative to the painted element.
 */
#include "state/model/FloatState.h"
#include "support/UiTestServices.h"
#include "ui/controls/CompositeControl.h"
#include "ui/graphics/BackgroundElement.h"
#include "ui/graphics/GradientElement.h"
#include "ui/graphics/RingElement.h"
#include "ui/graphics/SvgElement.h"
#include "ui/pictures/UiCache.h"

#include <gtest/gtest.h>

namespace
{
// Radians per degree, pi / 180: the ring takes its angles in degrees but gives its ranges in
// radians.
constexpr float degrees = 0.017453292f;

juce::Image paint (juce::Component& c)
{
    // The image starts out cleared to transparent, so a pixel with any alpha was drawn by the
    // component.
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}

// Counts pixels with any alpha above zero, so smoothed, half-transparent edges count as well.
int opaquePixels (const juce::Image& image)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    return n;
}

struct GraphicElementsTest : ::testing::Test
{
    GraphicElementsTest()
    {
        // Done in the constructor so that the cache is in place before a test body builds its
        // first element.
        services.provider.fillServiceOwned (ServiceDomain::editor, std::make_unique<UiCache>());
    }

    // A control over `value` that shows `element` over its whole area.
    template <typename Element>
    Element* inControl (std::unique_ptr<Element> element, int w, int h)
    {
        // Replaces the control of an earlier call, and its elements go with it. A pointer returned
        // before must not be used after the next call; images painted from it stay valid.
        control = std::make_unique<CompositeControl> (services.provider, ValueAdapterCarrier (value));
        control->setSize (w, h);
        // Taken before the move, which leaves the unique pointer empty.
        auto* raw = element.get();
        control->addElement (1, std::move (element));
        raw->setBounds (0, 0, w, h);
        return raw;
    }

    // The order matters: members are destroyed from the last to the first, so the control goes
    // before the value and the services it was built on.
    UiTestServices services;
    FloatState value;
    std::unique_ptr<CompositeControl> control;
};

// A 20 x 10 rectangle with a 4 x 4 square at (5, 2). The fills #000000 and #000001 stand for
// palette entries 0 and 1; an index the palette lacks keeps its fill as written.
const juce::String rectSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"20\" height=\"10\" fill=\"#000000\"/>"
                             "<rect x=\"5\" y=\"2\" width=\"4\" height=\"4\" fill=\"#000001\"/></svg>";
// Takes a pointer into the text of rectSvg, so that string has to be defined first and must not
// change.
const EmbeddedFile rectFile { "rect.8.svg", rectSvg.toRawUTF8(), (int) rectSvg.getNumBytesAsUTF8() };
} // namespace

TEST_F (GraphicElementsTest, ringRangesFollowTheValue)
{
    const auto range = RingElement::range (135.0f, -135.0f); // the order of the angles does not matter
    EXPECT_FLOAT_EQ (range (0.0f).getStart(), -135.0f * degrees);
    EXPECT_FLOAT_EQ (range (0.0f).getEnd(), -135.0f * degrees);
    // Half of the 270 degree sweep: -135 + 0.5 * 270 = 0, which is twelve o'clock.
    EXPECT_FLOAT_EQ (range (0.5f).getEnd(), 0.0f);
    EXPECT_FLOAT_EQ (range (1.0f).getEnd(), 135.0f * degrees);
    // Without a limit, -1 would give -135 - 270 = -405 degrees.
    EXPECT_FLOAT_EQ (range (-1.0f).getEnd(), -135.0f * degrees); // never before its start
}

TEST_F (GraphicElementsTest, ringPaintsItsArcAndNothingAtZero)
{
    auto style = services.style ({ AttributeList::fromEntries ({ { RingElementAttributes::WIDTH, 6.0f },
                                                                 { RingElementAttributes::NORMAL, juce::Colours::white } }) });
    auto* ring = inControl (std::make_unique<RingElement> (services.provider, RingElement::range (-135, 135), style), 60, 60);

    value.setNormalised (0.0f, {});
    // At zero the range is empty, and not even a dot may remain at the start angle.
    EXPECT_EQ (opaquePixels (paint (*ring)), 0);

    value.setNormalised (0.5f, {});
    const auto half = paint (*ring);
    // The stroke is 6 wide, so x = 3 is the middle of it where the ring meets the left edge.
    EXPECT_GT (half.getPixelAt (3, 30).getAlpha(), 0);    // the left, at -90 degrees
    EXPECT_GT (half.getPixelAt (20, 4).getAlpha(), 0);    // just before twelve o'clock
    EXPECT_EQ (half.getPixelAt (50, 30).getAlpha(), 0);   // the right is not reached yet
    EXPECT_EQ (half.getPixelAt (30, 30).getAlpha(), 0);   // the middle of a ring stays empty

    value.setNormalised (1.0f, {});
    // The right side is at 90 degrees, which the arc passes once the value exceeds 225 / 270,
    // about 0.83.
    EXPECT_GT (paint (*ring).getPixelAt (57, 30).getAlpha(), 0);
}

TEST_F (GraphicElementsTest, backgroundFillsAllOrRounded)
{
    auto square = services.style ({ AttributeList::fromEntries ({ { BackgroundElementAttributes::NORMAL, juce::Colours::red } }) });
    auto* back = inControl (std::make_unique<BackgroundElement> (services.provider, square), 20, 10);
    const auto full = paint (*back);
    // 20 * 10 = 200, so the fill reaches the edges.
    EXPECT_EQ (opaquePixels (full), 200);
    EXPECT_EQ (full.getPixelAt (0, 0), juce::Colours::red);

    auto rounded = services.style ({ AttributeList::fromEntries ({ { BackgroundElementAttributes::NORMAL, juce::Colours::red },
                                                                   { BackgroundElementAttributes::CORNERS, Corners::rounded (5.0f) } }) });
    auto* round = inControl (std::make_unique<BackgroundElement> (services.provider, rounded), 20, 10);
    const auto image = paint (*round);
    // With a radius of 5 the corner's centre is (5, 5). Even the nearest point of this pixel, (1,
    // 1), is about 5.66 away, so smoothing leaves no trace in it.
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (10, 5), juce::Colours::red);
}

TEST_F (GraphicElementsTest, gradientRunsFromAToB)
{
    auto style = services.style ({ AttributeList::fromEntries ({ { GradientElementAttributes::A, juce::Colours::red },
                                                                 { GradientElementAttributes::B, juce::Colours::blue } }) });
    auto* gradient = inControl (std::make_unique<GradientElement> (services.provider, GradientElement::toRight(), style), 100, 4);
    const auto image = paint (*gradient);
    EXPECT_EQ (opaquePixels (image), 400);
    // The outermost pixel may already hold a little of the other colour, so a nearly full channel
    // is enough.
    EXPECT_GT (image.getPixelAt (0, 2).getRed(), 240);
    EXPECT_GT (image.getPixelAt (99, 2).getBlue(), 240);

    auto* left = inControl (std::make_unique<GradientElement> (services.provider, GradientElement::toLeft(), style), 100, 4);
    // The direction moves the colours, not their roles: A now starts at the right, which leaves B
    // at the left edge.
    EXPECT_GT (paint (*left).getPixelAt (0, 2).getBlue(), 240);
}

TEST_F (GraphicElementsTest, svgElementPrefersItsLargestPictureAndBorders)
{
    auto style = services.style ({ AttributeList::fromEntries ({ { SvgElementAttributes::BORDERS, juce::BorderSize<float> (2, 3, 4, 5) } }) });
    // Stands alone without a control, as its preferred size comes from the picture and the style
    // only.
    SvgElement element (services.provider, SvgStateSources::forAllStates (rectFile), style);
    ASSERT_TRUE (element.preferredSize().has_value());
    // The borders are top 2, left 3, bottom 4 and right 5: 20 + 3 + 5 = 28 wide and 10 + 2 + 4 =
    // 16 high.
    EXPECT_EQ (*element.preferredSize(), (Size { 28, 16 }));
}

TEST_F (GraphicElementsTest, svgElementShowsTheStatePictureWithItsResolvedPalette)
{
    // There is no palette for ON_OVER on purpose: the test expects that state to fall back to the
    // one for ON.
    auto style = services.style ({ AttributeList::fromEntries ({
        { SvgElementAttributes::NORMAL, Palette { { 0, juce::Colours::red } } },
        { SvgElementAttributes::ON, Palette { { 0, juce::Colours::green }, { 1, juce::Colours::blue } } },
    }) });
    auto* element = inControl (std::make_unique<SvgElement> (services.provider, SvgStateSources::forAllStates (rectFile), style), 40, 20);

    control->setControlState (ControlState::ON_OVER, control->controlState());
    ASSERT_EQ (element->controlState(), ControlState::ON_OVER);
    EXPECT_EQ (element->shownState(), (int) ControlState::ON_OVER);
    EXPECT_TRUE (element->picture (ControlState::ON_OVER).isVisible());
    EXPECT_FALSE (element->picture (ControlState::NORMAL).isVisible());

    // Centred: the 20 x 10 picture at (10, 5); its index-1 square at (15, 7).
    const auto image = paint (*element);
    EXPECT_EQ (image.getPixelAt (11, 6), juce::Colours::green);
    EXPECT_EQ (image.getPixelAt (16, 8), juce::Colours::blue);
    // One pixel left of the picture, which shows that it is centred at its own size and not
    // stretched to the 40 x 20 element.
    EXPECT_EQ (image.getPixelAt (9, 6).getAlpha(), 0);

    control->setControlState (ControlState::NORMAL, control->controlState());
    const auto normal = paint (*element);
    // The green and blue of the ON palette must not linger after the change of state.
    EXPECT_EQ (normal.getPixelAt (11, 6), juce::Colours::red);
    EXPECT_EQ (normal.getPixelAt (16, 8), juce::Colour (0xff000001)); // index 1 is not in the NORMAL palette
}

TEST_F (GraphicElementsTest, transformableSvgDrawsThroughItsTransform)
{
    // Top left puts the untransformed picture at (0, 0), so the translation alone decides where it
    // appears.
    auto style = services.style ({ AttributeList::fromEntries ({ { SvgElementAttributes::JUSTIFICATION, juce::Justification (juce::Justification::topLeft) } }) });
    auto* element = inControl (std::make_unique<TransformableSvgElement> (services.provider, SvgStateSources::forAllStates (rectFile), style), 40, 40);
    element->transform = juce::AffineTransform::translation (10.0f, 20.0f);
    const auto image = paint (*element);
    // Inside the picture if the transform were ignored; with it, the picture covers (10, 20) to
    // (30, 30).
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (12, 22).getAlpha(), 0);
    EXPECT_FALSE (element->picture (ControlState::NORMAL).isVisible()); // drawn by the element, not as a child
}
