/*
 * Checks the end-phase slider: where its marker lands for a given value and borders, which pixels
 * take clicks and how they are painted, how far a drag moves the value, and which speed types use
 * it. SliderRig binds a slider to a FloatState and hands made-up mouse events straight to its
 * listener, so tests can read the value and the pointer back afterwards. A drag needs a press, a
 * first move that only starts it, further moves and a release. The rig's event time, now, is
 * shared by these steps and moves on with each drag, release and settle.
 */
#include "wave_editor/WaveDisplayRig.h"

#include "state/model/FloatState.h"
#include "wave_editor/phase/WavePhaseSlider.h"

namespace
{
using Mods = juce::ModifierKeys;

// An end-phase slider over the editor's wave area (381 x 179, no parent, so
// its coordinates are screen coordinates), bound to an end phase.
struct SliderRig
{
    explicit SliderRig (float endPhase = 0.5f, AttributeList extra = {})
    {
        // The value is in place before the slider is built on it, so the slider starts from the
        // end phase under test. The extra attributes let a test change single entries of the
        // product's slider style.
        value.setNormalised (endPhase, {});
        slider = std::make_unique<WavePhaseSlider> (display.provider, ValueAdapterCarrier (value),
                                                    display.style (display.product.wavePhaseSlider().merged (extra)));
        slider->setBounds (0, 0, 381, 179);
        events = std::make_unique<SyntheticMouseEvents> (*slider);
    }

    MouseMovable::MouseListener& listener() { return slider->getMouseListener(); }

    void press (juce::Point<int> at, Mods mods = SyntheticMouseEvents::left())
    {
        // The mouse service and the event source both have to know where the press was: tests read
        // the service's position back as the pointer, and the events carry downPosition as their
        // origin.
        display.services.mouse->position = at.toFloat();
        events->downPosition = at.toFloat();
        listener().mouseDown (events->at (at.toFloat(), mods, now));
    }

    void drag (juce::Point<int> at, Mods mods = SyntheticMouseEvents::left())
    {
        // Only the event moves here. The mouse service keeps its position unless the slider sets
        // it, which lets a test see where the slider put the pointer.
        now += 1;
        listener().mouseDrag (events->at (at.toFloat(), mods, now));
    }

    void release() { listener().mouseUp (events->at ({}, {}, ++now)); }

    void settle()
    {
        // Runs the waiting messages, then sets now, which counts from events->base, to 10 ms ahead
        // of the real clock, so that the next event is not older than anything that happened
        // meanwhile.
        pumpMessages();
        now = juce::Time::currentTimeMillis() + 10 - events->base;
    }

    // The order matters: the events refer to the slider, and the slider to the value and the
    // display services. Members are destroyed in reverse, so each user goes before what it uses.
    WaveDisplayServices display;
    FloatState value { 1.0f, 1.0f };
    std::unique_ptr<WavePhaseSlider> slider;
    std::unique_ptr<SyntheticMouseEvents> events;
    juce::int64 now = 0;
};
} // namespace

TEST (WavePhaseSlider, theMarkerStandsLeftOfTheEndPhaseButNeverLeftOfATenth)
{
    struct Case
    {
        float endPhase;
        juce::BorderSize<float> borders;
        int markerX;
    };
    // The marker starts 20 pixels left of the end phase's whole pixel: 381 * 0.5 = 190.5 is cut to
    // 190, giving x 170. With borders of 10 left and 20 right the range is 351 wide, so 10 + 175.5
    // = 185.5 is cut to 185, giving x 165.
    const Case cases[] = {
        { 0.5f, {}, 190 - 20 },
        { 1.0f, {}, 381 - 20 },
        { 0.1f, {}, 38 - 20 },
        { 0.02f, {}, 38 - 20 }, // shown at a tenth
        { 0.0f, {}, 38 - 20 },
        { 0.5f, { 5.0f, 10.0f, 5.0f, 20.0f }, 185 - 20 }, // range 10 .. 361
        { 0.5f, { 0.0f, 200.0f, 0.0f, 200.0f }, -20 },    // borders wider than the control
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.endPhase) + " " + juce::String (c.borders.getLeft()));
        SliderRig rig (c.endPhase, AttributeList::fromEntries ({ { WavePhaseSliderAttributes::BORDERS, c.borders } }));
        EXPECT_EQ (rig.slider->markerBounds(), juce::Rectangle<int> (c.markerX, 13, 19, 16));
    }

    SliderRig indented (0.5f, AttributeList::fromEntries ({ { WavePhaseSliderAttributes::MARKER_Y_INDENT, 40 } }));
    EXPECT_EQ (indented.slider->markerBounds().getY(), 40);
}

TEST (WavePhaseSlider, onlyTheMarkerTakesClicks)
{
    SliderRig rig (0.5f);
    juce::Component parent;
    parent.setSize (381, 179);
    // A juce::Component starts out invisible, and getComponentAt finds nothing in an invisible
    // one.
    parent.setVisible (true);
    parent.addAndMakeVisible (*rig.slider);

    // At 0.5 the marker covers x 170 to 188 and y 13 to 28. These two points are its opposite
    // corners; the next four lie one pixel outside each side.
    EXPECT_EQ (parent.getComponentAt (170, 13), rig.slider.get());
    EXPECT_EQ (parent.getComponentAt (188, 28), rig.slider.get());
    EXPECT_EQ (parent.getComponentAt (169, 20), &parent);
    EXPECT_EQ (parent.getComponentAt (189, 20), &parent);
    EXPECT_EQ (parent.getComponentAt (180, 12), &parent);
    EXPECT_EQ (parent.getComponentAt (180, 29), &parent);
    EXPECT_EQ (parent.getComponentAt (300, 100), &parent);
    parent.removeChildComponent (rig.slider.get());
}

// The overlay dims exactly what lies right of the marker inside the borders;
// the marker's line runs the full height at its right edge.
TEST (WavePhaseSlider, paintsTheOverlayRightOfTheMarker)
{
    // The borders are top 4, left 0, bottom 6 and right 11. The range is therefore 381 - 11 = 370
    // wide, with pixel 369 as its last, and the marker covers x 165 to 183 with its line at 184.
    SliderRig rig (0.5f, AttributeList::fromEntries ({ { WavePhaseSliderAttributes::BORDERS, juce::BorderSize<float> (4.0f, 0.0f, 6.0f, 11.0f) } }));
    const auto marker = rig.slider->markerBounds();
    ASSERT_EQ (marker, juce::Rectangle<int> ((int) (370 * 0.5f) - 20, 13, 19, 16));
    const auto image = snapshotOf (*rig.slider);
    keepPicture (image, "phase-slider");

    const auto overlay = juce::Colour (0x80000000);
    EXPECT_TRUE (near (image.getPixelAt (marker.getRight() + 1, 100), overlay, 2));
    EXPECT_TRUE (near (image.getPixelAt (369, 100), overlay, 2));
    EXPECT_EQ (image.getPixelAt (370, 100).getAlpha(), 0);            // right border
    EXPECT_EQ (image.getPixelAt (300, 3).getAlpha(), 0);              // top border
    EXPECT_EQ (image.getPixelAt (300, 173).getAlpha(), 0);            // bottom border
    EXPECT_EQ (image.getPixelAt (marker.getX() - 1, 100).getAlpha(), 0); // the played part

    // Rows 0 and 178 lie in the top and bottom borders, which cut the overlay but not the line.
    EXPECT_TRUE (near (image.getPixelAt (marker.getRight(), 0), juce::Colour (0xffbab5ba), 2));
    EXPECT_TRUE (near (image.getPixelAt (marker.getRight(), 178), juce::Colour (0xffbab5ba), 2));
    EXPECT_TRUE (near (image.getPixelAt (marker.getX() + 2, marker.getY() + 8), juce::Colour (0xff333333), 2));
    EXPECT_TRUE (near (image.getPixelAt (marker.getX() + 5, marker.getY() + 3), juce::Colour (0xffbab5ba), 2));
    EXPECT_TRUE (near (image.getPixelAt (marker.getX() + 11, marker.getY() + 12), juce::Colour (0xffbab5ba), 2));
    EXPECT_TRUE (near (image.getPixelAt (marker.getX() + 8, marker.getY() + 13), juce::Colour (0xff333333), 2));
}

// After the drag starts, a pixel of travel is a pixel of the range (1/381),
// a twentieth of that with Shift; a value below a tenth is dragged from the
// tenth, where the marker shows it.
TEST (WavePhaseSlider, dragsByAPixelOfTheRangePerPixel)
{
    {
        SliderRig rig (0.5f);
        rig.press ({ 180, 20 });
        // Travel counts from 181, where the drag starts, and not from the press at 180: 219 - 181
        // = 38 pixels, or about 0.0997 of the range.
        rig.drag ({ 181, 20 }); // starts the drag
        EXPECT_FLOAT_EQ (rig.value.getNormalised(), 0.5f);
        rig.drag ({ 219, 20 });
        EXPECT_NEAR (rig.value.getNormalised(), 0.5f + 38.0f / 381.0f, 1e-5f);
        rig.release();
        // The pointer reappears where the marker's end went.
        EXPECT_NEAR (rig.display.services.mouse->position.x, 180.0f + 38.0f, 1.0f);
        rig.settle();
    }
    {
        SliderRig rig (0.5f);
        const Mods shift = SyntheticMouseEvents::left (Mods::shiftModifier);
        rig.press ({ 180, 20 }, shift);
        rig.drag ({ 181, 20 }, shift); // starts, and restarts in fine mode
        rig.settle();
        // After the restart, travel counts from wherever the pointer now is, so the next position
        // is built from the mouse service and not from 181. The 40 pixels then add 40 / 381 / 20,
        // about 0.005.
        const auto anchor = rig.display.services.mouse->position.toInt();
        rig.drag (anchor + juce::Point<int> (40, 0), shift);
        EXPECT_NEAR (rig.value.getNormalised(), 0.5f + 40.0f / 381.0f / 20.0f, 1e-5f);
        rig.release();
        rig.settle();
    }
    {
        // The marker for 0.02 stands at x 18 to 36, as for a tenth, so the press at 25 hits it.
        // Ten pixels lead to about 0.126; counted from the stored 0.02 they would give 0.046.
        SliderRig rig (0.02f);
        rig.press ({ 25, 20 });
        rig.drag ({ 26, 20 });
        rig.drag ({ 36, 20 });
        EXPECT_NEAR (rig.value.getNormalised(), 0.1f + 10.0f / 381.0f, 1e-5f);
        rig.release();
        rig.settle();
    }
}

// With no width the slider keeps its sensitivity (1/0 would make every
// drag jump to an end).
TEST (WavePhaseSlider, anAreaWithoutWidthKeepsTheSensitivity)
{
    SliderRig rig (0.5f);
    EXPECT_FLOAT_EQ (rig.listener().dragSensitivity, 1.0f / 381.0f);
    EXPECT_FLOAT_EQ (rig.listener().wheelSensitivity, 1.0f / 381.0f);
    rig.slider->setSize (0, 179);
    EXPECT_FLOAT_EQ (rig.listener().dragSensitivity, 1.0f / 381.0f);
    rig.slider->setSize (200, 179);
    EXPECT_FLOAT_EQ (rig.listener().dragSensitivity, 1.0f / 200.0f);
    // Borders of 150 and 100 leave less than nothing of the 200 pixels, so the last usable
    // sensitivity stays, as it does for a width of zero.
    rig.slider->setAttribute (WavePhaseSliderAttributes::BORDERS, juce::BorderSize<float> (0.0f, 150.0f, 0.0f, 100.0f));
    EXPECT_FLOAT_EQ (rig.listener().dragSensitivity, 1.0f / 200.0f);
    EXPECT_TRUE (std::isfinite (rig.listener().dragSensitivity));
}

TEST (WavePhaseSlider, isUsedOnlyByTheOneShotModes)
{
    using S = OscControllerBeatRetriggeredSpeedType;
    EXPECT_FALSE (WavePhaseSlider::isUsedBy (S::tempoSynced));
    EXPECT_FALSE (WavePhaseSlider::isUsedBy (S::midiLooping));
    EXPECT_TRUE (WavePhaseSlider::isUsedBy (S::midiOneShot));
    EXPECT_FALSE (WavePhaseSlider::isUsedBy (S::audioLooping));
    EXPECT_TRUE (WavePhaseSlider::isUsedBy (S::audioOneShot));
}
