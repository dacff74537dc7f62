/*
 * Drives a tip view through scrolling, placement and hint delivery without waiting for real time.
 * The layout reads its clock from a number in the fixture; a test advances that number and calls
 * tick() to move the scroll on. A hint passed to handleEvent is held back until run() puts it on
 * show, whether the test or the service queue calls it. Text elements of a fixed width make the
 * overflow known beforehand, so positions can be compared exactly.
 */
#include "framework/events/Event.h"
#include "support/UiTestServices.h"
#include "ui/style/ElementAttributes.h"
#include "ui/tips/TipView.h"
#include "ui/tips/TipViewLayout.h"
#include "ui/text/TextElement.h"

#include <gtest/gtest.h>

namespace
{
// A text element stand-in of a fixed preferred size.
struct FixedText : public ControlElement
{
    FixedText (const ServiceProvider& p, int w) : ControlElement (p), width (w) {}
    // The width is read at each call, so a test can change it and lay out again.
    std::optional<Size> preferredSize() override { return Size { width, 16 }; }
    int width;
};

struct TipViewTest : ::testing::Test
{
    // The view is 200 pixels wide, so the text overflows by textWidth minus 200. The fixture's
    // text and left pointers refer to elements the view owns and are valid only while the returned
    // view lives.
    std::unique_ptr<TipView> view (int textWidth, int msPerPixel = 18)
    {
        auto style = services.style ({ AttributeList::fromEntries ({
            { TipViewAttributes::JUSTIFICATION, juce::Justification (33) },
            { TipViewAttributes::MILLISECONDS_PER_PIXEL, msPerPixel },
            { TipViewAttributes::SCROLL_DELAY, 1500 },
            { TipViewAttributes::BLEND_WIDTH, 15 },
        }) });
        // The lambda reads the fixture's clock at each call, so the view must not outlive the
        // fixture.
        auto v = std::make_unique<TipView> (services.provider, style,
                                            std::make_unique<TipViewLayout> ([this] { return now; }));
        v->setSize (200, 20);
        text = static_cast<FixedText*> (v->addElement (juce::Identifier ("TEXT_ELEMENT"), std::make_unique<FixedText> (services.provider, textWidth)));
        left = v->addElement (juce::Identifier ("LEFT_GRADIENT_ELEMENT"), std::make_unique<ControlElement> (services.provider));
        v->layout();
        return v;
    }

    UiTestServices services;
    juce::int64 now = 1000;
    FixedText* text = nullptr;
    ControlElement* left = nullptr;
};
} // namespace

TEST_F (TipViewTest, scrollCycleOfAHundredPixelOverflow)
{
    auto v = view (300);
    auto& layout = v->getTipLayout();
    ASSERT_TRUE (layout.isScrolling());
    // At 18 ms per pixel a 15 pixel fade takes 270 ms and the 100 pixel scroll 1800 ms. The second
    // 270 lies between the left fade and the scroll; a delay of 1500 stands at each end, 5610 ms
    // in all.
    EXPECT_EQ (layout.cycleLength(), 1500 + 270 + 270 + 1800 + 270 + 1500);

    // The advances add up, so the order matters: the steps land at 10, 1590, 2220, 3876, 5110 and
    // 5620 ms, and the last wraps to 10 ms of the next cycle.
    struct Step { int advance; TipViewLayout::Positions expected; };
    const Step steps[] = {
        { 10, { 0, 0, 15 } },             // holding at the start
        { 1490 + 90, { 0, 6, 15 } },      // 90 ms into the left fade: 90 / 18 + 1
        { 180 + 270 + 180, { -11, 15, 15 } }, // 180 ms into the scroll
        { 1620 + 36, { -100, 15, 13 } },  // 36 ms into the right fade
        { 234 + 1000, { -100, 15, 0 } },  // holding at the end
        { 500 + 10, { 0, 0, 15 } },       // the cycle starts again
    };
    for (const auto& s : steps)
    {
        now += s.advance;
        layout.tick();
        EXPECT_EQ (layout.current(), s.expected) << layout.cyclePosition();
    }
    EXPECT_EQ (text->getX(), 0);
    EXPECT_EQ (left->getX(), -15); // back at the start the left gradient is out of view again
}

TEST_F (TipViewTest, fittingTextIsPlacedAndKeepsNoFade)
{
    auto v = view (300);
    auto& layout = v->getTipLayout();
    // This stops 180 ms into the left fade, so that there is a fade to clear: 180 / 18 + 1 = 11
    // pixels.
    now += 1500 + 180;
    layout.tick();
    ASSERT_GT (layout.current().leftGradient, 0);

    text->width = 100;
    v->layout();
    EXPECT_FALSE (layout.isScrolling());
    EXPECT_EQ (layout.current(), (TipViewLayout::Positions { 0, 0, 0 })); // no stale fade over the text's start
    // The height left over is split evenly: (20 - 16) / 2 = 2.
    EXPECT_EQ (layout.textRectangle(), juce::Rectangle<int> (0, 2, 100, 16)); // left, vertically centred
    now += 5000;
    layout.tick();
    EXPECT_EQ (layout.textRectangle().getX(), 0);
}

TEST_F (TipViewTest, nonPositiveMillisecondsPerPixelIsClamped)
{
    // A rate of 0 would leave the fades and the scroll no duration; at 1 ms per pixel each lasts
    // as many milliseconds as it has pixels.
    auto v = view (300, 0);
    EXPECT_EQ (v->getTipLayout().millisecondsPerPixel(), 1);
    EXPECT_EQ (v->getTipLayout().cycleLength(), 1500 + 15 + 15 + 100 + 15 + 1500);
}

TEST_F (TipViewTest, showsOnlyTheLatestHintOnOneLine)
{
    auto v = view (100);
    v->run();
    EXPECT_EQ (v->shownText(), "");

    v->handleEvent (StringEvent (EventIds::hint, "first"));
    v->handleEvent (StringEvent (EventIds::hint, "second\nline\r"));
    // The second hint has already replaced the first, which is never shown.
    EXPECT_EQ (v->shownText(), ""); // nothing until the queue has run
    v->run();
    EXPECT_EQ (v->shownText(), "second\nline\r");
    EXPECT_TRUE (v->isVisible());

    v->handleEvent (StringEvent (EventIds::hint, ""));
    v->run();
    EXPECT_FALSE (v->isVisible());
}

TEST_F (TipViewTest, takesHintsAfterTheMessageQueueRuns)
{
    auto v = view (100);
    v->handleEvent (StringEvent (EventIds::hint, "queued"));
    // The test does not call run() itself, so the hint can arrive only if the view is run by the
    // queue.
    services.queue->runPending();
    EXPECT_EQ (v->shownText(), "queued");
}

TEST_F (TipViewTest, lineBreaksBecomeSpaces)
{
    TipView v (services.provider, StyleWrapper(), std::make_unique<TipViewLayout> ([this] { return now; }));
    auto* textElement = static_cast<TextElement*> (
        v.addElement (juce::Identifier ("TEXT_ELEMENT"), std::make_unique<TextElement> (services.provider, StyleWrapper())));
    // A carriage return and a line feed become one space each, so "\r\n" leaves two. A real text
    // element is used because shownText() keeps the breaks.
    v.handleEvent (StringEvent (EventIds::hint, "two\nlines\r\nhere"));
    v.run();
    EXPECT_EQ (textElement->getText(), "two lines  here");
}
