/*
 * Tests the component that stacks a grid and a curve, paints point markers and crosshairs, and
 * passes mouse events on to an input object. One rig lays the control out at the editor's size in
 * a parent and can turn it into the passive display variant; a recording input counts what reaches
 * it. Painting is judged by single pixels of a snapshot, at places worked out from the same
 * point-to-pixel mapping the control uses. Two outside sources drive it as well: dispatcher events
 * switch its inactive look, and change notices from the wave can end a running gesture.
 */
#include "wave_editor/WaveDisplayRig.h"

#include "framework/events/Event.h"
#include "plugin_state/render/WaveSpline.h"
#include "support/SyntheticMouseEvents.h"
#include "wave_editor/control/WaveControl.h"
#include "wave_editor/display/WaveCurve.h"
#include "wave_editor/grid/WaveGrid.h"

namespace
{
// What a wave control's input side was handed, and what it answers.
struct RecordingInput : public WaveControlInput
{
    void mouseDown (const juce::MouseEvent&) override { ++downs; }
    void mouseDrag (const juce::MouseEvent&) override { ++drags; }
    void mouseUp (const juce::MouseEvent&) override { ++ups; }
    void resetGesture() override { ++resets; }
    void waveChanged() override { ++changes; }
    bool showsCrosshairs() const override { return crosshairs; }

    // Plain counters, so a test can tell a call that was dropped from one that was made twice.
    int downs = 0, drags = 0, ups = 0, resets = 0, changes = 0;
    bool crosshairs = false;
};

// A wave control as the editor builds it, in a parent of the wave area's
// size: styles, margins 8, laid out.
struct ControlRig
{
    // Declaration order matters: the settings are built from the provider above them, and the
    // control comes last so that it is destroyed first, while the services, the wave and the
    // parent it uses still exist.
    WaveDisplayServices display;
    WaveSettingsState settings { display.provider };
    PenProvider pens;
    LoggedWave logged;
    juce::Component parent;
    std::unique_ptr<WaveControl> control;

    explicit ControlRig (const std::vector<WavePoint>& points = factoryWave (0)) : logged (points)
    {
        control = std::make_unique<WaveControl> (display.provider, logged.wave, settings, pens, false, nullptr);
        control->configure (display.style (display.product.waveControl()));
        control->getCurve().configure (display.style (display.product.waveCurve()));
        // Replaces the constructor's margins of 11. It comes before the bounds are set, so that
        // the layout already works with 8.
        control->setCurveMargins ({ 8, 0, 8, 0 });
        parent.setSize (381, 179);
        parent.setVisible (true);
        parent.addAndMakeVisible (*control);
        control->setBounds (0, 0, 381, 179);
        // Builds the path at once, so that a snapshot does not depend on a timer tick.
        control->getCurve().rebuildPath();
    }

    // The editor's display set-up.
    void makeDisplay()
    {
        // Both flags are false, so neither the control nor its children take clicks, and a hit
        // test in the parent falls through to the parent itself.
        control->setInterceptsMouseClicks (false, false);
        // Being disabled is what removes the point markers; the curve is still painted.
        control->setEnabled (false);
        control->getGrid().setVisible (false);
    }

    void post (int id) { display.dispatcher->dispatch (ActionEvent (id)); }
};
} // namespace

TEST (WaveControl, constructionBuildsTheGridThenTheCurveAndRegistersForProcessorEvents)
{
    ControlRig rig;
    auto& control = *rig.control;

    // JUCE paints children from index 0 upwards, so this order puts the grid behind the curve.
    ASSERT_EQ (control.getNumChildComponents(), 2);
    EXPECT_EQ (control.getChildComponent (0), &control.getGrid());
    EXPECT_EQ (control.getChildComponent (1), &control.getCurve());
    EXPECT_TRUE (control.getCurve().isAlwaysOnTop());
    EXPECT_TRUE (control.getGrid().isVisible());
    EXPECT_EQ (control.getCurve().getModelId(), rig.logged.wave.getId());

    // Both start as true, so the checks pass only if the call really writes false into them.
    bool grid = true, gridChildren = true;
    control.getGrid().getInterceptsMouseClicks (grid, gridChildren);
    EXPECT_FALSE (grid);
    EXPECT_FALSE (gridChildren);

    EXPECT_EQ (rig.display.dispatcher->getNumListeners (3), 1);
    EXPECT_EQ (rig.display.dispatcher->getNumListeners (4), 1);
    // Destroying the control has to take its listeners out again, or the dispatcher, which lives
    // on, would call into a deleted object.
    rig.control.reset();
    EXPECT_EQ (rig.display.dispatcher->getNumListeners (3), 0);
    EXPECT_EQ (rig.display.dispatcher->getNumListeners (4), 0);
}

TEST (WaveControl, theConstructorsMarginsAreElevenUntilTheEditorSetsEight)
{
    WaveDisplayServices display;
    WaveSettingsState settings { display.provider };
    PenProvider pens;
    LoggedWave logged (factoryWave (0));
    WaveControl control (display.provider, logged.wave, settings, pens, false, nullptr);
    // The margins are held twice, by the gui util for mapping points and by the curve for drawing;
    // both must agree or markers would sit beside the line.
    EXPECT_EQ (control.getGuiUtil().margins.top, 11);
    EXPECT_EQ (control.getGuiUtil().margins.bottom, 11);
    EXPECT_EQ (control.getCurve().margins.top, 11);
    EXPECT_EQ (control.getCurve().margins.bottom, 11);
}

TEST (WaveControl, layoutPutsTheGridInsideTheMarginsAndTheCurveOverTheWholeControl)
{
    ControlRig rig;
    auto& control = *rig.control;
    // The height is 179 - 8 - 8 + 1 = 164: the grid gets one row more than the space between the
    // margins, so that it includes the lower edge. Below, 100 - 10 - 12 + 1 gives 79 in the same
    // way.
    EXPECT_EQ (control.getGrid().getBounds(), juce::Rectangle<int> (0, 8, 381, 164));
    EXPECT_EQ (control.getCurve().getBounds(), juce::Rectangle<int> (0, 0, 381, 179));
    EXPECT_EQ (control.getGrid().margins.left, 0);

    control.setCurveMargins ({ 10, 3, 12, 4 });
    control.setSize (200, 100);
    EXPECT_EQ (control.getGrid().getBounds(), juce::Rectangle<int> (0, 10, 200, 79));
    // Left and right margins do not narrow the grid's bounds; they are handed on for the grid to
    // apply itself, while the top one is already used up by its position.
    EXPECT_EQ (control.getGrid().margins.left, 3);
    EXPECT_EQ (control.getGrid().margins.right, 4);
    EXPECT_EQ (control.getGrid().margins.top, 0);
    EXPECT_EQ (control.getCurve().getBounds(), juce::Rectangle<int> (0, 0, 200, 100));
}

TEST (WaveControl, theDisplayIsNeverHitAndPaintsOnlyItsCurve)
{
    ControlRig rig;
    rig.makeDisplay();
    auto& control = *rig.control;

    for (auto p : { juce::Point<int> (0, 0), juce::Point<int> (190, 89), juce::Point<int> (380, 178) })
        EXPECT_EQ (rig.parent.getComponentAt (p), &rig.parent) << p.toString();

    EXPECT_FALSE (control.hitTest (190, 89));

    const auto image = snapshotOf (control);
    keepPicture (image, "wave-control-display");

    // Free Punch starts hard at -1: the first point's pixel (0, 171) is the
    // curve's accent; no point marker is painted around any point.
    const auto accent = juce::Colour (0xffffe12e);
    for (const auto& point : rig.logged.wave.getPoints())
    {
        const auto pixel = control.getGuiUtil().pointToPixel (*point);
        SCOPED_TRACE (pixel.toString());
        // The marker's contour ring (radius 3.5) would be dark: 3 pixels
        // above and below stay transparent or accent.
        for (auto offset : { juce::Point<int> (0, -4), juce::Point<int> (0, 4) })
        {
            const auto p = pixel + offset;
            // A point at position 8192 maps to column 381, one past the last pixel, so places
            // outside the image have to be skipped.
            if (juce::isPositiveAndBelow (p.x, 381) && juce::isPositiveAndBelow (p.y, 179))
            {
                const auto c = image.getPixelAt (p.x, p.y);
                EXPECT_TRUE (c.getAlpha() == 0 || near (c, accent, 60)) << c.toDisplayString (true);
            }
        }
    }
    // The curve passes through the spline's level at each column.
    WaveControlPoints list;
    WaveSpline::buildControlPoints (list, rig.logged.wave.getPoints(), 1);
    for (int column : { 10, 100, 190, 300, 370 })
    {
        // Level 0 lies on row 89.5 and a full level is 81 rows. Column 190 reads the spline at
        // position 4085, and a level of 0.5 there would be on row 49.
        const float y = 89.5f - WaveSpline::valueAt (list, (int) ((float) column * 8192.0f / 381.0f)) * 81.0f;
        // The wide tolerance of 60 allows for antialiased edges, as the row is cut to a whole
        // number.
        EXPECT_TRUE (near (image.getPixelAt (column, (int) y), accent, 60)) << column << " " << y;
    }
}

// With clicks on, the control is hit inside its mouse insets only.
TEST (WaveControl, theHitTestFollowsTheMouseInsets)
{
    ControlRig rig;
    auto& control = *rig.control;
    EXPECT_TRUE (control.hitTest (0, 0));
    EXPECT_EQ (rig.parent.getComponentAt (0, 0), &control);
    // The order is top, left, bottom, right. The first column outside on the right is 381 - 5 =
    // 376 and the first row outside below is 179 - 4 = 175.
    control.getGuiUtil().mouseInsets = { 2, 3, 4, 5 };
    EXPECT_FALSE (control.hitTest (2, 2));
    EXPECT_TRUE (control.hitTest (3, 2));
    EXPECT_FALSE (control.hitTest (3, 1));
    EXPECT_TRUE (control.hitTest (375, 174));
    EXPECT_FALSE (control.hitTest (376, 100));
    EXPECT_FALSE (control.hitTest (100, 175));
}

TEST (WaveControl, anEnabledControlPaintsItsPointMarkers)
{
    ControlRig rig ({ { 0, 0.0f, 1 }, { 4096, 0.5f, 3 } });
    auto image = snapshotOf (*rig.control);
    keepPicture (image, "wave-control-enabled");

    // The hard point's filled centre (radius 3.5) in "CURVE_HANDLE_POINT_3".
    const auto pixel = rig.control->getGuiUtil().pointToPixel ({ 4096, 0.5f, 3 });
    EXPECT_TRUE (near (image.getPixelAt (pixel.x, pixel.y), juce::Colour (0xf0ffffff), 20)) << image.getPixelAt (pixel.x, pixel.y).toDisplayString (true);

    // The same control and the same pixel, now as a display: the marker's colour must be gone.
    rig.makeDisplay();
    image = snapshotOf (*rig.control);
    EXPECT_FALSE (near (image.getPixelAt (pixel.x, pixel.y), juce::Colour (0xf0ffffff), 20));
}

TEST (WaveControl, processorEventsThreeAndFourSwitchTheInactiveLook)
{
    ControlRig rig ({ { 0, 0.0f, 1 } });
    rig.makeDisplay();
    const auto accent = juce::Colour (0xffffe12e);
    const auto bypassed = juce::Colour (0xffccc7aa);
    // A single point at level 0 gives a flat line on row 89.5, so row 89 is inside the stroke at
    // any column.
    EXPECT_TRUE (near (snapshotOf (*rig.control).getPixelAt (100, 89), accent));

    rig.post (3);
    EXPECT_TRUE (rig.control->hasInactiveLook());
    EXPECT_TRUE (rig.control->getCurve().hasInactiveLook());
    const auto inactive = snapshotOf (*rig.control);
    keepPicture (inactive, "wave-control-inactive");
    EXPECT_TRUE (near (inactive.getPixelAt (100, 89), bypassed));

    // None of these may clear the look; only event 4 does so below.
    for (int other : { 1, 2, 5, 8, 9 })
        rig.post (other);
    EXPECT_TRUE (rig.control->hasInactiveLook());

    rig.post (4);
    EXPECT_FALSE (rig.control->hasInactiveLook());
    EXPECT_TRUE (near (snapshotOf (*rig.control).getPixelAt (100, 89), accent));
}

// A user edit step (kind 3) keeps the gesture; any other change ends it and
// makes the control ignore drags and releases until the next press.
TEST (WaveControl, waveChangesFromElsewhereEndTheGestureUntilTheNextPress)
{
    ControlRig rig;
    // The control takes ownership in the next line; the raw pointer stays usable for reading the
    // counters as long as the control keeps this input.
    auto* input = new RecordingInput();
    rig.control->setInput (std::unique_ptr<WaveControlInput> (input));
    auto& control = *rig.control;
    const SyntheticMouseEvents events (control);
    const auto down = events.at ({ 100.0f, 50.0f }, SyntheticMouseEvents::left());

    rig.logged.wave.getDirectModifier().inform (StateUpdateContext::ofKind (StateUpdateContext::messageChange));
    EXPECT_EQ (input->resets, 0);
    // The input hears of every change, including those that leave its gesture alone, so this
    // counter runs ahead of the resets.
    EXPECT_EQ (input->changes, 1);
    EXPECT_FALSE (control.isIgnoringMouse());

    // The same kind as before, but the added flag ends the gesture: it is not the kind alone that
    // decides.
    rig.logged.wave.getDirectModifier().inform (StateUpdateContext::ofKind (StateUpdateContext::messageChange, StateUpdateContext::otherGestureEnd));
    EXPECT_EQ (input->resets, 1);
    EXPECT_TRUE (control.isIgnoringMouse());

    rig.logged.wave.getDirectModifier().inform (StateUpdateContext::ofKind (StateUpdateContext::loadChange));
    // A further change resets again even though the mouse is already being ignored.
    EXPECT_EQ (input->resets, 2);
    EXPECT_EQ (input->changes, 3);

    // These belong to the gesture that was cut off, so they stop at the control and the counters
    // remain 0.
    control.mouseDrag (down);
    control.mouseUp (down);
    EXPECT_EQ (input->drags, 0);
    EXPECT_EQ (input->ups, 0);

    // Only a new press lifts the block; from here the same drag and release get through.
    control.mouseDown (down);
    EXPECT_FALSE (control.isIgnoringMouse());
    control.mouseDrag (down);
    control.mouseUp (down);
    EXPECT_EQ (input->downs, 1);
    EXPECT_EQ (input->drags, 1);
    EXPECT_EQ (input->ups, 1);
}

TEST (WaveControl, crosshairsNeedAHoveredPointAndAGestureThatAsksForThem)
{
    ControlRig rig ({ { 0, 0.0f, 1 }, { 4096, 0.5f, 1 } });
    auto* input = new RecordingInput();
    input->crosshairs = true;
    rig.control->setInput (std::unique_ptr<WaveControlInput> (input));
    const auto crosshairs = juce::Colour (0xffa0a0a0);

    // No hovered point: nothing at the far end of where a line would be.
    EXPECT_FALSE (near (snapshotOf (*rig.control).getPixelAt (300, 3), crosshairs));

    rig.control->getPointsController().hovered.hold (rig.logged.wave.getPoints()[1].get());
    const auto image = snapshotOf (*rig.control);
    keepPicture (image, "wave-control-crosshairs");
    const auto pixel = rig.control->getGuiUtil().pointToPixel ({ 4096, 0.5f, 1 });
    // The lines run across the whole control and not just the curve area, so they are tested on
    // the outermost rows and columns, 0 and 178, 0 and 380.
    EXPECT_TRUE (near (image.getPixelAt (pixel.x, 0), crosshairs)); // 8 above the area
    EXPECT_TRUE (near (image.getPixelAt (pixel.x, 178), crosshairs));
    EXPECT_TRUE (near (image.getPixelAt (0, pixel.y), crosshairs));
    EXPECT_TRUE (near (image.getPixelAt (380, pixel.y), crosshairs));
}
