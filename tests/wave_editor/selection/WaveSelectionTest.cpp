/*
 * Drives a selection of wave points with synthetic mouse events and held keys, and checks the
 * points, the selection record, the undo steps and the handles. A selection comes from a rubber
 * band, from bounds set by hand or from selecting everything; presses and drags then go to its
 * body or a handle. At the rig's default size a pixel is 64 units of x and 0.02 of y, and the
 * expected numbers follow from that.
 */
#include "wave_editor/WaveInputRig.h"

namespace
{
constexpr int alt = juce::ModifierKeys::altModifier;

// An event on the control, seen by a component inside it (a handle or the
// selection body), as JUCE delivers it to the component under the press.
juce::MouseEvent onPart (WaveInputRig& rig, juce::Component& part, juce::Point<int> inControl, int extra, juce::int64 ms)
{
    // The part can move during a drag, so tests give positions in the control's pixels. The
    // current and the press position are both converted here, for where the part is now.
    return rig.atPressed (inControl, WaveInputRig::left (extra), ms).getEventRelativeTo (&part);
}

std::vector<bool> visibleHandles (WaveSelection& selection)
{
    std::vector<bool> visible;
    for (auto& c : selection.handleCorners)
        visible.push_back (c.handle->isVisible());
    for (auto& s : selection.sides)
        visible.push_back (s.handle->isVisible());
    return visible; // corners 0..3, then sides top, right, bottom, left
}

// Pumps messages in slices of 10 ms, since JUCE timers call back from the message loop. The limit
// counts slices, not clock time, and a condition that already holds returns without pumping.
bool waitUntil (const std::function<bool()>& condition, int milliseconds)
{
    for (int waited = 0; ! condition(); waited += 10)
    {
        if (waited > milliseconds)
            return false;
        pumpMessages (10);
    }
    return true;
}

juce::Point<int> centreInControl (juce::Component& part, juce::Component& control)
{
    return control.getLocalPoint (&part, part.getLocalBounds().getCentre());
}
} // namespace

TEST (WaveSelection, theRubberBandIsClampedToTheControlAndPaddedByHalfThePadding)
{
    WaveInputRig rig ({ { 0, 0.0f, 3 }, { 8192, 0.0f, 3 } });
    rig.press ({ 10, 10 });
    rig.drag ({ 200, 120 }, 0, 250);
    ASSERT_NE (rig.selection(), nullptr);
    // The pointer counts as (128, 100), the control's far corner. The band is then 118 x 90
    // pixels, and 4 more on each side, half of the padding of 8, make it 126 x 98 from (6, 6).
    EXPECT_EQ (rig.selection()->getBounds(), juce::Rectangle<int> (6, 6, 126, 98));
    EXPECT_TRUE (rig.selection()->creating);

    rig.drag ({ -30, 3 }, 0, 260);
    // Dragged past the press point, the band turns over: x is clamped to 0, y stays 3, and the 10
    // x 7 pixels grow by 4 on each side.
    EXPECT_EQ (rig.selection()->getBounds(), juce::Rectangle<int> (-4, -1, 18, 15));
}

TEST (WaveSelection, aTooSmallOrEmptyBandSelectsNothingAndLeavesNoStep)
{
    // A band of 9 x 9 pixels is too small; a large one beside the point at
    // pixel (40, 10) catches nothing.
    for (const auto to : { juce::Point<int> { 21, 81 }, juce::Point<int> { 90, 40 } })
    {
        WaveInputRig rig ({ { 2560, 0.8f, 3 }, { 8192, 0.0f, 3 } });
        // The one-pixel drag gives a 1 x 1 band, 9 x 9 with its padding. The other starts at 50,
        // and even its padded edge at 46 misses pixel 40.
        rig.press (to.x > 50 ? juce::Point<int> { 50, 15 } : juce::Point<int> { 20, 80 });
        rig.drag (to, 0, 250);
        ASSERT_NE (rig.selection(), nullptr);
        rig.release (to, 0, 260);
        EXPECT_EQ (rig.selection(), nullptr) << to.x;
        EXPECT_EQ (rig.wave().getSelection(), nullptr);
        EXPECT_EQ (rig.logged.steps(), 0);
        EXPECT_FALSE (rig.input->getSelectionController().active.getValue());
    }
}

TEST (WaveSelection, aBandSelectsThePointsInsideAndActivatesAfterItsAnimation)
{
    // The points lie at pixels (16, 25), (32, 75) and (96, 25), so the band up to x 40 holds the
    // first two.
    WaveInputRig rig ({ { 1024, 0.5f, 3 }, { 2048, -0.5f, 1 }, { 6144, 0.5f, 2 } });
    rig.press ({ 8, 10 });
    rig.drag ({ 40, 90 }, 0, 250);
    rig.release ({ 40, 90 }, 0, 260);

    const auto* record = rig.wave().getSelection();
    ASSERT_NE (record, nullptr);
    ASSERT_EQ (record->selectedPoints.size(), 2u);
    EXPECT_EQ (record->factors, (std::vector<int> { 3, 1 }));
    // The box spans the points in wave units, not the drawn band, and starts at the lowest y: -0.5
    // plus 1.0 is the top.
    EXPECT_EQ (record->box, juce::Rectangle<float> (1024.0f, -0.5f, 1024.0f, 1.0f));
    EXPECT_EQ (record->numbers.size(), 3u);
    EXPECT_EQ (rig.logged.steps(), 1);

    auto& active = rig.input->getSelectionController().active;
    EXPECT_FALSE (active.getValue()); // until the 200 ms animation has run
    EXPECT_TRUE (waitUntil ([&] { return active.getValue(); }, 2000));
    EXPECT_FALSE (rig.selection()->creating);
    EXPECT_EQ (rig.selection()->getBounds(), rig.selection()->updateGeometry());
}

TEST (WaveSelection, selectAllNeedsTwoPointsAndActivatesAtOnce)
{
    WaveInputRig one ({ { 1024, 0.5f, 3 } });
    one.input->getSelectionController().selectAll();
    EXPECT_EQ (one.selection(), nullptr);

    WaveInputRig two ({ { 1024, 0.5f, 3 }, { 4096, 0.0f, 3 } });
    two.input->getSelectionController().selectAll();
    ASSERT_NE (two.selection(), nullptr);
    // No messages are pumped before this check, so the activation here does not wait for an
    // animation.
    EXPECT_TRUE (two.input->getSelectionController().active.getValue());
    EXPECT_EQ (two.wave().getSelection()->selectedPoints.size(), 2u);
}

TEST (WaveSelection, handlesShowByTheShapeOfTheSelectionAndTheHeldKeys)
{
    struct Case
    {
        std::vector<WavePoint> points;
        bool control;
        std::vector<bool> visible; // corners 0..3, sides top, right, bottom, left
    };

    const std::vector<WavePoint> level { { 1024, 0.0f, 3 }, { 4096, 0.0f, 3 }, { 6144, 0.0f, 3 } };
    const std::vector<WavePoint> two { { 1024, 0.5f, 3 }, { 6144, -0.5f, 3 } };
    const std::vector<WavePoint> three { { 1024, 0.5f, 3 }, { 4096, 0.0f, 3 }, { 6144, -0.5f, 3 } };
    // Points at one level give a box without height, which leaves the right and left sides
    // whatever the keys. Ctrl asks for tilt handles, which two points do not get and three do.
    const Case cases[] {
        { level, false, { false, false, false, false, false, true, false, true } },
        { level, true, { false, false, false, false, false, true, false, true } },
        { two, false, { true, true, true, true, true, true, true, true } },
        { two, true, { false, false, false, false, false, false, false, false } },
        { three, true, { true, true, true, true, true, true, true, true } },
    };

    for (const auto& c : cases)
    {
        WaveInputRig rig (c.points);
        rig.holdKeys (false, c.control, false);
        rig.input->getSelectionController().selectAll();
        ASSERT_NE (rig.selection(), nullptr);
        EXPECT_EQ (visibleHandles (*rig.selection()), c.visible) << c.points.size() << " " << c.control;

        rig.holdKeys (false, ! c.control, false); // the keys change while it shows
        rig.holdKeys (false, c.control, false);
        EXPECT_EQ (visibleHandles (*rig.selection()), c.visible);
    }
}

TEST (WaveSelection, altDraggingTheTopSideMovesTheBottomTheOtherWayAndStopsAtTheMiddle)
{
    WaveInputRig rig ({ { 2048, -0.5f, 3 }, { 4096, 0.0f, 3 }, { 6144, 0.5f, 3 } });
    rig.input->getSelectionController().selectAll();
    auto& top = *rig.selection()->sides[0].handle;
    const auto start = centreInControl (top, rig.control);
    const int steps = rig.logged.steps();

    // The synthetic events report this as their press position, so it has to be set before the
    // first one is built.
    rig.events.downPosition = start.toFloat();
    top.mouseDown (onPart (rig, top, start, alt, 0));
    top.mouseDrag (onPart (rig, top, start, alt, 10));
    // Five pixels up are 0.1, so the top goes from 0.5 to 0.6 and alt sends the bottom from -0.5
    // to -0.6. The middle point lies on the axis and stays.
    top.mouseDrag (onPart (rig, top, start - juce::Point<int> (0, 5), alt, 20)); // up by 0.1

    EXPECT_FLOAT_EQ (rig.point (2)->y, 0.6f);
    EXPECT_FLOAT_EQ (rig.point (0)->y, -0.6f);
    EXPECT_FLOAT_EQ (rig.point (1)->y, 0.0f);
    EXPECT_EQ (rig.point (0)->x, 2048);

    // Down by 30 pixels would pass the middle: the side stops there and the
    // pointer is held back with it.
    const auto down = start + juce::Point<int> (0, 30);
    // The distance counts from the press: 30 pixels are 0.6 and would take the top from 0.5 to
    // -0.1. It meets the bottom at 0 after 25, so the pointer goes back by the other 5.
    top.mouseDrag (onPart (rig, top, down, alt, 30));
    EXPECT_FLOAT_EQ (rig.point (2)->y, 0.0f);
    EXPECT_FLOAT_EQ (rig.point (0)->y, 0.0f);
    EXPECT_EQ (rig.services.mouse->moves.back(), (down - juce::Point<int> (0, 5)).toFloat());

    top.mouseUp (onPart (rig, top, down, alt, 40));
    // All drags between press and release make one undo step.
    EXPECT_EQ (rig.logged.steps(), steps + 1);
    EXPECT_TRUE (rig.input->isDefaultGesture());
}

TEST (WaveSelection, theTopLeftCornerStopsAtTheTopRightCornersX)
{
    WaveInputRig rig ({ { 2048, -0.5f, 3 }, { 4096, 0.0f, 3 }, { 6144, 0.5f, 3 } });
    rig.input->getSelectionController().selectAll();
    auto& corner = *rig.selection()->handleCorners[0].handle;
    const auto start = centreInControl (corner, rig.control);
    rig.events.downPosition = start.toFloat();
    corner.mouseDown (onPart (rig, corner, start, 0, 0));
    corner.mouseDrag (onPart (rig, corner, start, 0, 10));
    // 100 pixels are 6400 units and would put the left edge at 8448. It stops at 6144, which
    // leaves the selection without width rather than turned over.
    corner.mouseDrag (onPart (rig, corner, start + juce::Point<int> (100, 0), 0, 20));

    EXPECT_EQ (rig.selection()->handleCorners[0].position.x, 6144.0f);
    EXPECT_EQ (rig.point (0)->x, 6144); // the left points went to the right edge
    corner.mouseUp (onPart (rig, corner, start, 0, 30));
}

TEST (WaveSelection, altDraggingTheBodyMovesOnlyVerticallyAndAltCtrlOnlyHorizontally)
{
    for (const int extra : { alt, alt | juce::ModifierKeys::ctrlModifier })
    {
        WaveInputRig rig ({ { 2048, -0.5f, 3 }, { 6144, 0.5f, 3 } });
        rig.input->getSelectionController().selectAll();
        auto& body = *rig.selection();
        const auto start = centreInControl (body, rig.control);
        rig.events.downPosition = start.toFloat();
        body.mouseDown (onPart (rig, body, start, extra, 0));
        body.mouseDrag (onPart (rig, body, start, extra, 10));
        body.mouseDrag (onPart (rig, body, start + juce::Point<int> (10, -10), extra, 20));
        body.mouseUp (onPart (rig, body, start + juce::Point<int> (10, -10), extra, 30));

        const bool vertical = extra == alt;
        // Both runs drag 10 pixels right and 10 up, which is 640 units and 0.2; the keys decide
        // which of the two reaches the points.
        EXPECT_EQ (rig.point (0)->x, vertical ? 2048 : 2048 + 640);
        EXPECT_FLOAT_EQ (rig.point (0)->y, vertical ? -0.3f : -0.5f);
        EXPECT_NE (rig.selection(), nullptr); // the pointer moved: no clearing
    }
}

TEST (WaveSelection, aShiftClickOnTheSelectionClearsItAndAPlainClickKeepsIt)
{
    // Without the cast the list would mix int and an enum type, and a range-for could not deduce
    // its element type.
    for (const int extra : { 0, (int) juce::ModifierKeys::shiftModifier })
    {
        WaveInputRig rig ({ { 2048, -0.5f, 3 }, { 6144, 0.5f, 3 } });
        rig.input->getSelectionController().selectAll();
        auto& body = *rig.selection();
        const auto start = centreInControl (body, rig.control);
        rig.events.downPosition = start.toFloat();
        body.mouseDown (onPart (rig, body, start, extra, 0));
        body.mouseUp (onPart (rig, body, start, extra, 30));
        EXPECT_EQ (rig.selection() == nullptr, extra != 0);
        EXPECT_EQ (rig.wave().getSelection() == nullptr, extra != 0);
    }
}

TEST (WaveSelection, aHorizontalFlipMirrorsTheSelectedPointsAndReversesTheirFactors)
{
    WaveInputRig rig ({ { 100, 0.1f, 1 }, { 200, 0.2f, 2 }, { 400, 0.3f, 3 }, { 5000, 0.0f, 1 } });
    auto& controller = rig.input->getSelectionController();
    auto& selection = controller.createSelection();
    // In pixels the first three points lie near (2, 45), (3, 40) and (6, 35), inside these bounds;
    // the fourth, near x 78, stays out.
    selection.setBounds (0, 30, 10, 20);
    selection.activateForModel (controller.active, true, false, nullptr);
    ASSERT_EQ (rig.wave().getSelection()->selectedPoints.size(), 3u);

    rig.input->getEditUtil().flipHorizontal();
    // The box runs from 100 to 400, so x becomes 500 - x and 200 goes to 300. The points are kept
    // in x order, so a point's y and factor turn up at the opposite index. The unselected point
    // does not move.
    const WavePoint expected[] { { 100, 0.3f, 3 }, { 300, 0.2f, 2 }, { 400, 0.1f, 1 }, { 5000, 0.0f, 1 } };
    ASSERT_EQ (rig.wave().getNumPoints(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (rig.point (i)->x, expected[i].x) << i;
        EXPECT_NEAR (rig.point (i)->y, expected[i].y, 1e-6) << i;
        EXPECT_EQ (rig.point (i)->factor, expected[i].factor) << i;
    }

    // The y values are now 0.3, 0.2 and 0.1. Mirrored in their box, y becomes 0.4 - y, so the
    // first and last trade values and the middle keeps its own.
    rig.input->getEditUtil().flipVertical();
    EXPECT_FLOAT_EQ (rig.point (0)->y, 0.1f);
    EXPECT_FLOAT_EQ (rig.point (2)->y, 0.3f);
    EXPECT_EQ (rig.point (3)->y, 0.0f);
    EXPECT_EQ (rig.wave().getSelection()->selectedPoints.size(), 3u);
}

TEST (WaveSelection, paintsItsOutlineAndHandlesIntoAPicture)
{
    WaveInputRig rig ({ { 1024, 0.6f, 3 }, { 3000, -0.4f, 1 }, { 5200, 0.2f, 2 }, { 7400, -0.7f, 3 } });
    rig.control.setSize (381, 179);
    AttributeList style;
    style.set (WaveSelectionAttributes::OUTLINE, juce::Colours::white.withAlpha (0.7f));
    style.set (WaveSelectionAttributes::FILL, juce::Colours::white.withAlpha (0.12f));
    style.set (WaveSelectionAttributes::HANDLE_OUTLINE, juce::Colours::black);
    style.set (WaveSelectionAttributes::HANDLE_FILL, juce::Colours::white);
    rig.input->setSelectionStyle (style);

    auto& controller = rig.input->getSelectionController();
    auto& selection = controller.createSelection();
    // 8192 units over 381 pixels put the points near x 48, 140, 242 and 344, so bounds from 20 to
    // 280 take the first three.
    selection.setBounds (20, 0, 260, 179);
    selection.activateForModel (controller.active, true, false, nullptr);
    ASSERT_EQ (rig.wave().getSelection()->selectedPoints.size(), 3u);

    // Ctrl shows the tilt handles; tilting the top-right corner makes the
    // outline a quadrilateral with its side handles on the slanted sides.
    rig.holdKeys (false, true, false);
    auto& corner = *rig.selection()->handleCorners[1].handle;
    const auto start = centreInControl (corner, rig.control);
    rig.events.downPosition = start.toFloat();
    corner.mouseDown (onPart (rig, corner, start, juce::ModifierKeys::ctrlModifier, 0));
    corner.mouseDrag (onPart (rig, corner, start, juce::ModifierKeys::ctrlModifier, 10));
    corner.mouseDrag (onPart (rig, corner, start + juce::Point<int> (0, 30), juce::ModifierKeys::ctrlModifier, 20));
    corner.mouseUp (onPart (rig, corner, start + juce::Point<int> (0, 30), juce::ModifierKeys::ctrlModifier, 30));

    juce::Image image (juce::Image::ARGB, 381, 179, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff202020));
        g.setColour (juce::Colour (0xffffe12e));
        for (auto& p : rig.wave().getPoints())
        {
            const auto pixel = rig.gui->pointToPixel (*p).toFloat();
            g.fillEllipse (pixel.x - 3.0f, pixel.y - 3.0f, 6.0f, 6.0f);
        }
        // Draws the control and its children straight into the image, so no window is needed, and
        // over the dots painted before.
        rig.control.paintEntireComponent (g, false);
    }

    // Inside the outline the fill lightens the background; the handles are
    // white squares with black borders.
    auto& shown = *rig.selection();
    // Read after the tilt, to match where the handle was painted; the centre is clear of the black
    // border.
    const auto handleCentre = centreInControl (*shown.handleCorners[3].handle, rig.control);
    EXPECT_EQ (image.getPixelAt (handleCentre.x, handleCentre.y), juce::Colours::white);
    const auto inside = rig.control.getLocalPoint (&shown, shown.getLocalBounds().getCentre());
    EXPECT_GT (image.getPixelAt (inside.x, inside.y).getBrightness(), juce::Colour (0xff202020).getBrightness());

    const auto file = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile ("wave_selection.png");
    // JUCE's FileOutputStream appends to an existing file, so an old picture has to go first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}

TEST (WaveSelection, aShiftDragSnapsCornersAndOffsetAndAChangeOfKeysRestartsTheDrag)
{
    WaveInputRig rig ({ { 1000, 0.3f, 3 }, { 5000, -0.3f, 3 } });
    rig.input->getSelectionController().selectAll();
    auto& body = *rig.selection();
    const auto start = centreInControl (body, rig.control);
    constexpr int shift = juce::ModifierKeys::shiftModifier;
    rig.events.downPosition = start.toFloat();
    body.mouseDown (onPart (rig, body, start, shift, 0));
    // A drag without movement already snaps: 1000 lies between 896 and 1024 and goes to 1024, 5000
    // goes down to 4992, and 0.3 goes to 0.25 on rows of 0.125.
    body.mouseDrag (onPart (rig, body, start, shift, 10));
    EXPECT_EQ (*rig.point (0), (WavePoint { 1024, 0.25f, 3 })); // the corners went onto the grid
    EXPECT_EQ (*rig.point (1), (WavePoint { 4992, -0.25f, 3 }));

    rig.selection()->mouseDrag (onPart (rig, *rig.selection(), start + juce::Point<int> (5, 0), shift, 20));
    // 320 is 64 away from both 256 and 384, and a tie goes to the lower one.
    EXPECT_EQ (rig.point (0)->x, 1024 + 256); // 5 pixels are 320 units, snapped to 256
    EXPECT_EQ (rig.point (1)->x, 4992 + 256);

    // Shift released: the drag starts again from here, without the grid.
    const auto here = start + juce::Point<int> (5, 0);
    // The first drag with new keys sets a new base, and the next adds 320 to it. Counted from the
    // press, 10 pixels would give 1024 + 640 = 1664 instead of 1600.
    rig.selection()->mouseDrag (onPart (rig, *rig.selection(), here, 0, 30));
    rig.selection()->mouseDrag (onPart (rig, *rig.selection(), here + juce::Point<int> (5, 0), 0, 40));
    EXPECT_EQ (rig.point (0)->x, 1280 + 320);
    EXPECT_EQ (rig.point (1)->x, 5248 + 320);
    rig.selection()->mouseUp (onPart (rig, *rig.selection(), here + juce::Point<int> (5, 0), 0, 50));
    EXPECT_EQ (rig.logged.steps(), 2); // the selection and the drag
}

TEST (WaveSelection, theStyleSheetsSizesWinAndTheControlsFillTheGaps)
{
    WaveInputRig rig ({ { 1024, 0.5f, 3 }, { 4096, 0.0f, 3 } });
    auto& controller = rig.input->getSelectionController();
    EXPECT_EQ (controller.padding(), 8);

    AttributeList sized;
    sized.set (WaveSelectionAttributes::PADDING, 4);
    // The sheet sets a padding and no handle sizes, so the 4 comes from it and the 7 and 9 from
    // the control.
    rig.input->setSelectionStyle (rig.services.style ({ sized }));
    controller.selectAll();
    ASSERT_NE (rig.selection(), nullptr);
    EXPECT_EQ (controller.padding(), 4);
    EXPECT_EQ (rig.selection()->padding(), 4);
    EXPECT_EQ (rig.selection()->handleSize(), 7);
    EXPECT_EQ (rig.selection()->handleHoverSize(), 9);
    EXPECT_EQ (rig.selection()->handleCorners[0].handle->getWidth(), 9);

    // Restyled while it shows: the shown selection takes the new geometry.
    const auto before = rig.selection()->getBounds();
    rig.input->setSelectionStyle (AttributeList());
    EXPECT_EQ (controller.padding(), 8);
    EXPECT_EQ (rig.selection()->padding(), 8);
    // The empty style brings back the padding of 8, 4 more than before, and the bounds grow by
    // that on each side.
    EXPECT_EQ (rig.selection()->getBounds(), before.expanded (4));
}
