/*
 * Checks that moving over and clicking marked regions of a text highlights links and opens web
 * addresses. The fixture places a text element inside a click control and connects a link handler
 * to an opener that just records. Tests send synthetic events straight to the control, entering it
 * before they move or click, and then read the active region, the hovered region and the recorded
 * addresses.
 */
#include "platform/LinkOpener.h"
#include "support/SyntheticMouse.h"
#include "support/UiTestServices.h"
#include "ui/font/Fonts.h"
#include "ui/lookandfeel/DmLookAndFeel.h"
#include "ui/text/LinkRegionClickHandler.h"
#include "ui/text/RegionClickControl.h"
#include "ui/text/TextElement.h"

#include <gtest/gtest.h>

namespace
{
// Stands in for the real opener: it keeps the addresses in order and reports success, so no
// browser starts.
struct RecordingOpener : LinkOpener
{
    bool open (const juce::String& url) override
    {
        opened.add (url);
        return true;
    }
    juce::StringArray opened;
};

struct RegionClickTest : ::testing::Test
{
    RegionClickTest()
    {
        services.provider.fillServiceOwned (ServiceDomain::editor, std::make_unique<DmLookAndFeel> (services.provider));
        auto style = services.style ({ AttributeList::fromEntries ({
            { TextElementAttributes::FONT, OptionalFont (Fonts::verdana ("Regular", 13.8f)) },
            { TextElementAttributes::COLOUR, juce::Colours::white },
            { TextElementAttributes::JUSTIFICATION, juce::Justification (juce::Justification::topLeft) },
        }) });
        control = std::make_unique<RegionClickControl> (services.provider);
        control->setSize (400, 20);
        // The control takes ownership of the element; the raw pointer is kept to reach it later.
        // The cast holds because the object was created as a TextElement in this same call.
        text = static_cast<TextElement*> (control->addElement (1, std::make_unique<TextElement> (services.provider, style)));
        text->setBounds (control->getLocalBounds());
        // Links look different from plain text, as in the dialogs.
        text->setRegionKindStyle ("link", services.style ({ AttributeList::fromEntries ({
            { TextElementKindAttributes::KIND_COLOUR, juce::Colour (0xffffe12e) },
            { TextElementKindAttributes::KIND_FONT, OptionalFont (Fonts::verdana ("Regular", 13.8f)) } }) }));
        // The stretches between the brackets count as regions too: 0 is "Go ", 1 there, 3 bare, 5
        // plain, 7 bad and 8 " end", with single spaces at 2, 4 and 6. The tests use these
        // numbers.
        text->setText ("Go [there|link|https://example.org] [bare|link] [plain] [bad|link|file:///etc/passwd] end");
        control->setHandler (std::make_unique<LinkRegionClickHandler> (*text, opener));
        services.mouse->over = control.get(); // the pointer stays over the control after a release
    }

    juce::Point<float> centreOf (int region)
    {
        const auto& areas = text->getRegionAreas();
        if (region >= (int) areas.size() || areas[(size_t) region].empty())
        {
            // Records a failure and returns a point outside the control, so the test goes on
            // without indexing past the end.
            ADD_FAILURE() << "region " << region << " has no area";
            return { -100.0f, -100.0f };
        }
        // A region can have several rectangles; the first is enough. The text fills the control,
        // so its coordinates also fit the control's events.
        return areas[(size_t) region].front().getCentre().toFloat();
    }

    // The active region while the pointer was over p, before the click.
    std::optional<int> clickAt (juce::Point<float> p)
    {
        control->mouseMove (syntheticMouseEvent (*control, p));
        const auto active = control->activeRegion();
        control->mouseDown (syntheticMouseEvent (*control, p));
        control->mouseUp (syntheticMouseEvent (*control, p));
        return active;
    }

    // Members are destroyed in reverse order, so the control and its handler go before the opener
    // and the services they use.
    UiTestServices services;
    RecordingOpener opener;
    std::unique_ptr<RegionClickControl> control;
    TextElement* text = nullptr;
};
} // namespace

TEST_F (RegionClickTest, aClickOnALinkOpensItsFirstParameter)
{
    control->mouseEnter (syntheticMouseEvent (*control, centreOf (1)));
    control->mouseMove (syntheticMouseEvent (*control, centreOf (1)));
    EXPECT_EQ (control->activeRegion(), 1);
    EXPECT_EQ (text->getHoveredRegion(), 1);
    EXPECT_EQ (control->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    clickAt (centreOf (1));
    // Exactly one address: entering and moving over the link must not open it, just the click.
    EXPECT_EQ (opener.opened, juce::StringArray ("https://example.org"));
}

TEST_F (RegionClickTest, onlyLinkRegionsWithAWebAddressOpenAnything)
{
    control->mouseEnter (syntheticMouseEvent (*control, centreOf (3)));

    EXPECT_EQ (clickAt (centreOf (3)), 3); // a link without parameter: active, opens nothing
    EXPECT_EQ (clickAt (centreOf (7)), 7); // a link to a file is refused
    EXPECT_EQ (clickAt (centreOf (8)), std::nullopt); // plain text is no link
    EXPECT_EQ (clickAt (centreOf (0)), std::nullopt);
    EXPECT_TRUE (opener.opened.isEmpty());
}

TEST_F (RegionClickTest, movingBetweenLinksMovesTheHighlightWithinOneState)
{
    control->mouseEnter (syntheticMouseEvent (*control, centreOf (1)));
    control->mouseMove (syntheticMouseEvent (*control, centreOf (1)));
    const auto state = control->controlState();
    control->mouseMove (syntheticMouseEvent (*control, centreOf (3)));
    // Both links keep the control in one state, so the highlight must follow the region and cannot
    // rely on a state change.
    EXPECT_EQ (control->controlState(), state);
    EXPECT_EQ (text->getHoveredRegion(), 3);

    // The point lies outside the 400 by 20 control, as it would when the pointer really leaves.
    control->mouseExit (syntheticMouseEvent (*control, { 500.0f, 50.0f }));
    EXPECT_EQ (control->activeRegion(), std::nullopt);
    EXPECT_EQ (text->getHoveredRegion(), std::nullopt);
}
