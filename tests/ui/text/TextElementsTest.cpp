/*
 * Checks labels and wrapped text by measuring them and by painting them into images whose pixels
 * are then counted by colour. The fixture holds the service provider, with a look-and-feel
 * registered in its editor domain, and the font the styles use. A test builds a style, hands it to
 * an element, sets the size and then paints, because the image takes its dimensions from the
 * component. Counts are compared with loose thresholds or with zero, so exact glyph shapes do not
 * matter.
 */
#include "state/model/FloatState.h"
#include "support/UiTestServices.h"
#include "ui/controls/CompositeControl.h"
#include "ui/font/Fonts.h"
#include "ui/lookandfeel/DmLookAndFeel.h"
#include "ui/text/LabelElement.h"
#include "ui/text/RegionClickControlBase.h"
#include "ui/text/TextElement.h"

#include <gtest/gtest.h>

namespace
{
// The image starts cleared to transparent, so pixels the component leaves alone fail both colour
// tests below. The component needs a non-empty size before this call.
juce::Image paint (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}

// The right and bottom edges are excluded: { 0, 0, 60, 20 } visits x 0 to 59 and y 0 to 19.
int pixelsLike (const juce::Image& image, juce::Rectangle<int> area, std::function<bool (juce::Colour)> test)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += test (image.getPixelAt (x, y)) ? 1 : 0;
    return n;
}

// A control that says which region is active, as a region click control does.
struct RegionControl : public ControlElement, public RegionClickControlBase
{
    using ControlElement::ControlElement;
    // The index counts plain regions too, so the first link after some plain words is 1, not 0.
    std::optional<int> activeRegion() const override { return active; }
    std::optional<int> active;
};

struct TextElementsTest : ::testing::Test
{
    TextElementsTest()
    {
        // The embedded face, through the look-and-feel, for "Verdana".
        services.provider.fillServiceOwned (ServiceDomain::editor, std::make_unique<DmLookAndFeel> (services.provider));
    }

    UiTestServices services;
    const juce::Font font = Fonts::verdana ("Regular", 13.8f);
};

// Blue tells the two tests apart, and the gap from 80 to 100 keeps a pixel from passing both. The
// links' grey (blue 192) counts as white, their second colour (blue 46) as yellow. The alpha limit
// drops faint anti-aliased edges.
bool isWhite (juce::Colour c) { return c.getAlpha() > 100 && c.getRed() > 100 && c.getBlue() > 100; }
bool isYellow (juce::Colour c) { return c.getAlpha() > 100 && c.getRed() > 100 && c.getBlue() < 80; }
} // namespace

TEST_F (TextElementsTest, labelMeasuresAndPaintsWithTheEmbeddedFace)
{
    auto style = services.style ({ AttributeList::fromEntries ({ { LabelElementAttributes::FONT, OptionalFont (font) },
                                                                 { LabelElementAttributes::NORMAL, juce::Colours::white } }) });
    LabelElement label (services.provider, LabelText ("MIX"), style);
    const auto size = label.preferredSize();
    ASSERT_TRUE (size.has_value());
    EXPECT_GT (size->width, 10);
    EXPECT_GE (size->height, 10);

    label.setSize (60, 20);
    EXPECT_GT (pixelsLike (paint (label), { 0, 0, 60, 20 }, isWhite), 10);
}

TEST_F (TextElementsTest, labelShowsTheValueOfItsControl)
{
    FloatState value (0.3f, 0.7f);
    value.setNormalised (0.25f, {});
    CompositeControl control (services.provider, ValueAdapterCarrier (value));
    // The label is given no value itself: it finds 0.25 through the control it is added to, and
    // the function formats it with two decimals. The control owns the label, so this pointer is
    // good only while the control lives.
    auto* label = static_cast<LabelElement*> (control.addElement (
        1, std::make_unique<LabelElement> (services.provider,
                                           LabelText::constructor (std::function<juce::String (float)> ([] (float v) { return juce::String (v, 2); })),
                                           StyleWrapper())));
    EXPECT_EQ (label->currentText(), "0.25");

    // An empty std::function throws when called, so this also shows that a label without a control
    // does not call it.
    LabelElement lonely (services.provider, LabelText::constructor (std::function<juce::String (int)>()), StyleWrapper());
    EXPECT_EQ (lonely.currentText(), ""); // the value's own text, without a value
}

TEST_F (TextElementsTest, textWrapsWithinItsMaximumWidthAndPaints)
{
    auto style = services.style ({ AttributeList::fromEntries ({
        { TextElementAttributes::FONT, OptionalFont (font) },
        { TextElementAttributes::COLOUR, juce::Colours::white },
        { TextElementAttributes::BORDERS, juce::BorderSize<float> (1, 2, 3, 4) },
        { TextElementAttributes::MAX_TEXT_WIDTH, 100 },
    }) });
    TextElement text (services.provider, style);
    text.setText ("A longer text that cannot fit into one hundred pixels and wraps");
    const auto size = text.preferredSize();
    ASSERT_TRUE (size.has_value());
    // The maximum applies to the text alone; the left border of 2 and the right border of 4 come
    // on top.
    EXPECT_LE (size->width, 100 + 6);
    // The top and bottom borders give 4 of these 42 pixels, so the rest needs about three lines of
    // the 13.8 font.
    EXPECT_GT (size->height, 3 * 14); // several lines

    text.setSize (size->width, size->height);
    EXPECT_GT (pixelsLike (paint (text), text.getLocalBounds(), isWhite), 50);
    EXPECT_GT (text.measure (1000).width, text.measure (100).width);
}

TEST_F (TextElementsTest, hoveredRegionTakesItsKindsSecondLook)
{
    auto style = services.style ({ AttributeList::fromEntries ({
        { TextElementAttributes::FONT, OptionalFont (font) },
        { TextElementAttributes::COLOUR, juce::Colours::white },
        { TextElementAttributes::JUSTIFICATION, juce::Justification (juce::Justification::topLeft) },
    }) });
    // The first list is the ordinary look, the second the hovered one. Both have the same font, so
    // areas taken before the hover still fit the text painted during it.
    auto linkStyle = services.style ({
        AttributeList::fromEntries ({ { TextElementKindAttributes::KIND_COLOUR, juce::Colour (0xffc0c0c0) },
                                      { TextElementKindAttributes::KIND_FONT, OptionalFont (font) } }),
        AttributeList::fromEntries ({ { TextElementKindAttributes::KIND_COLOUR, juce::Colour (0xffffe12e) },
                                      { TextElementKindAttributes::KIND_FONT, OptionalFont (font) } }),
    });

    // Declared before the text, which keeps a pointer to it, so that it is destroyed after the
    // text.
    RegionControl control (services.provider);
    TextElement text (services.provider, style);
    text.setRegionKindStyle ("link", linkStyle);
    text.setText ("Go [there|link|https://example.org] or [here|link|https://example.com]");
    text.setLinkedElement (&control);
    text.setSize (300, 20);

    // The regions are 0 "Go ", 1 "there", 2 " or " and 3 "here", so the links are 1 and 3. The
    // assertions stop the test before an empty list would be indexed.
    const auto& regions = text.getRegions();
    ASSERT_EQ (regions.size(), 4u);
    const auto areas = text.getRegionAreas();
    ASSERT_EQ (areas.size(), 4u);
    ASSERT_FALSE (areas[1].empty());
    ASSERT_FALSE (areas[3].empty());
    EXPECT_LT (areas[1][0].getRight(), areas[3][0].getX()); // in reading order, apart
    EXPECT_TRUE (text.getLocalBounds().contains (areas[3][0]));

    EXPECT_EQ (pixelsLike (paint (text), text.getLocalBounds(), isYellow), 0);

    control.active = 1;
    // Setting the field notifies nobody, so the test makes the call that lets the text read the
    // active region again.
    text.stateChanged();
    EXPECT_EQ (text.getHoveredRegion(), 1);
    auto image = paint (text);
    EXPECT_GT (pixelsLike (image, areas[1][0], isYellow), 5);
    EXPECT_EQ (pixelsLike (image, areas[3][0], isYellow), 0);

    // Another link under the pointer, the same control state: the highlight moves.
    control.active = 3;
    text.stateChanged();
    image = paint (text);
    EXPECT_EQ (pixelsLike (image, areas[1][0], isYellow), 0);
    EXPECT_GT (pixelsLike (image, areas[3][0], isYellow), 5);
}
