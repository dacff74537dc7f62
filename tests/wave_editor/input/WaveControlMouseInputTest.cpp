/*
 * Feeds synthetic presses, drags, releases and double clicks to the mouse input and checks what
 * each does to the wave, the selection, the pointer and the undo log. The curve area is 128 x 100
 * pixels for 8192 x units and levels from 1 to -1, so a pixel is 64 units wide and row 50 is level
 * 0. Time comes from the events and from a clock the tests set, so delays need no waiting. Most
 * cases end by counting undo steps, since one gesture should leave one step however many events it
 * had.
 */
#include "wave_editor/WaveInputRig.h"

#include "wave_editor/gestures/WaveControlGestureDragPointBase.h"

namespace
{
constexpr int ctrl = juce::ModifierKeys::ctrlModifier;

// Fills a wave to its limit, with x from 0 to 7200 in steps of 800.
std::vector<WavePoint> tenPoints()
{
    std::vector<WavePoint> points;
    for (int i = 0; i < 10; ++i)
        points.push_back ({ i * 800, 0.5f, 3 });
    return points;
}
} // namespace

TEST (WaveControlMouseInput, aClickOnEmptyGroundInsertsAHardPointAndASoftOneWithCtrl)
{
    for (const int extra : { 0, ctrl })
    {
        WaveInputRig rig;
        rig.click ({ 64, 20 }, extra); // 30 pixels above the curve: no preview

        ASSERT_EQ (rig.wave().getNumPoints(), 1);
        const auto& p = *rig.point (0);
        // Pixel 64 times 64 units is 4096; row 20 is 30 of 50 pixels above the middle, so the
        // level is 0.6.
        EXPECT_EQ (p.x, 4096);
        EXPECT_FLOAT_EQ (p.y, 0.6f);
        EXPECT_EQ (p.factor, extra == ctrl ? 1 : 3);
        EXPECT_EQ (rig.points->hovered.get(), rig.point (0));
        ASSERT_FALSE (rig.services.mouse->moves.empty());
        // The pointer is placed on the new point.
        EXPECT_EQ (rig.services.mouse->moves.back(), juce::Point<float> (64.0f, 20.0f));
        EXPECT_EQ (rig.logged.steps(), 1);
    }
}

TEST (WaveControlMouseInput, aPressOnThePreviewInsertsASoftPointAndAHardOneWithCtrl)
{
    for (const int extra : { 0, ctrl })
    {
        WaveInputRig rig;
        // Row 52 is two pixels off the curve at row 50, near enough for the preview.
        rig.press ({ 64, 52 }, extra);

        ASSERT_EQ (rig.wave().getNumPoints(), 1);
        // The point is there before the release, at the curve's level 0 and not at the pointer's
        // row. The factors are swapped compared with a click on empty ground.
        EXPECT_EQ (*rig.point (0), (WavePoint { 4096, 0.0f, extra == ctrl ? 3 : 1 }));
        EXPECT_TRUE (rig.input->getCurrentGesture().highlightsActivePoint());
        rig.release ({ 64, 52 }, extra);
        EXPECT_EQ (rig.logged.steps(), 1);
    }
}

TEST (WaveControlMouseInput, aClickOnAPointTogglesItsFactorAtTheFirstTickAfter300ms)
{
    WaveInputRig rig ({ { 2048, 0.0f, 3 } }); // pixel (32, 50)
    rig.click ({ 32, 50 });
    // The click alone changes nothing: the toggle waits, leaving time for a double click.
    EXPECT_EQ (rig.point (0)->factor, 3);

    rig.now = rig.events.base + 300;
    rig.points->timerCallback();
    // Exactly 300 ms is still too early; the delay must be exceeded.
    EXPECT_EQ (rig.point (0)->factor, 3);

    rig.now = rig.events.base + 301;
    rig.points->timerCallback();
    EXPECT_EQ (rig.point (0)->factor, 1);

    // With Shift (or Ctrl, Alt) a click asks for the medium hardness.
    rig.click ({ 32, 50 }, juce::ModifierKeys::shiftModifier);
    rig.points->timerCallback();
    EXPECT_EQ (rig.point (0)->factor, 2);
}

TEST (WaveControlMouseInput, aDoubleClickDeletesAPointButNotTheOneItsFirstClickMade)
{
    WaveInputRig rig ({ { 2048, 0.0f, 3 } });
    // No mouse move comes before the double click here, so the hovered point is set by hand.
    rig.points->updateHover ({}, { 32, 50 });
    rig.input->mouseDoubleClick (rig.at ({ 32, 50 }, WaveInputRig::left(), 100, 2));
    EXPECT_EQ (rig.wave().getNumPoints(), 0);

    // A click makes a point, a double click 200 ms later keeps it; a triple
    // click deletes it.
    rig.click ({ 64, 20 });
    ASSERT_EQ (rig.wave().getNumPoints(), 1);
    // The last two arguments are the time in ms and the number of clicks.
    rig.input->mouseDoubleClick (rig.at ({ 64, 20 }, WaveInputRig::left(), 200, 2));
    EXPECT_EQ (rig.wave().getNumPoints(), 1);
    rig.input->mouseDoubleClick (rig.at ({ 64, 20 }, WaveInputRig::left(), 250, 3));
    EXPECT_EQ (rig.wave().getNumPoints(), 0);
}

TEST (WaveControlMouseInput, tenPointsAreTheLimitAndTheHintSaysSo)
{
    WaveInputRig rig (tenPoints()); // all at level 0.5, row 25
    // Row 80 is 55 pixels below the points' level, so this counts as empty ground.
    rig.click ({ 64, 80 });
    EXPECT_EQ (rig.wave().getNumPoints(), 10);
    EXPECT_EQ (rig.lastTextId, "waveTooManyPoints");
    EXPECT_EQ (rig.lastValues["maxPoints"], "10");

    // Cleared so that the second hint cannot be mistaken for the first.
    rig.lastTextId = {};
    rig.press ({ 20, 52 }); // by the (level) curve, away from the points: the preview
    EXPECT_EQ (rig.wave().getNumPoints(), 10);
    EXPECT_EQ (rig.lastTextId, "waveTooManyPoints");
    // A refused insertion must not leave a point drag running without a point.
    EXPECT_TRUE (rig.input->isDefaultGesture());
    EXPECT_EQ (rig.logged.steps(), 0);
}

TEST (WaveControlMouseInput, aDraggedPointCrossesItsRightNeighbourOnly50PixelsPastIt)
{
    WaveInputRig rig ({ { 1024, 0.0f, 3 }, { 4096, 0.0f, 3 } }); // pixels 16 and 64
    auto& mouse = *rig.services.mouse;
    rig.press ({ 16, 50 });

    rig.drag ({ 40, 50 }, 0, 10);
    // Before the neighbour the point follows the pointer, 64 units a pixel.
    EXPECT_EQ (rig.point (0)->x, 40 * 64);
    rig.drag ({ 80, 50 }, 0, 20);
    EXPECT_EQ (rig.point (0)->x, 4096); // held at the neighbour
    // The neighbour is at pixel 64, so 113 is 49 past it, one short of the jump.
    rig.drag ({ 113, 50 }, 0, 30);
    EXPECT_EQ (rig.point (0)->x, 4096);
    EXPECT_EQ (rig.point (0)->factor, 3);

    rig.drag ({ 114, 50 }, 0, 40); // 50 past it: the point jumps to its other side
    ASSERT_EQ (rig.wave().getNumPoints(), 2);
    // Both points now share x 4096, so the order in the list tells them apart: the dragged one is
    // second.
    EXPECT_EQ (rig.point (0)->x, 4096);
    EXPECT_EQ (rig.point (1)->x, 4096);
    const auto* moved = rig.points->hovered.get();
    ASSERT_NE (moved, nullptr);
    EXPECT_EQ (moved, rig.point (1));

    // The next 8 events are swallowed; the 8th puts the pointer on the point.
    const auto movesBefore = mouse.moves.size();
    for (int i = 0; i < 8; ++i)
    {
        // Pixel 120 would be x 7680; staying at 4096 shows that the events are ignored.
        rig.drag ({ 120, 50 }, 0, 50 + i);
        EXPECT_EQ (rig.points->hovered.get()->x, 4096) << i;
    }
    // One move in all, so the pointer is not set again on each swallowed event.
    ASSERT_EQ (mouse.moves.size(), movesBefore + 1);
    EXPECT_EQ (mouse.moves.back(), juce::Point<float> (64.0f, 50.0f));

    rig.drag ({ 100, 50 }, 0, 70);
    // Normal following resumes, now on the right side of the neighbour.
    EXPECT_EQ (rig.points->hovered.get()->x, 100 * 64);
    rig.release ({ 100, 50 }, 0, 80);
    // The jump belongs to the same transaction as the moves around it.
    EXPECT_EQ (rig.logged.steps(), 1);
}

// The pointer may go 50 pixels past the sides but one pixel past the top and bottom. The point
// itself stops at the edges of the wave.
TEST (WaveControlMouseInput, thePointerIsConfinedBesideAndAboveTheCurveArea)
{
    WaveInputRig rig ({ { 4096, 0.0f, 3 } });
    auto& mouse = *rig.services.mouse;
    rig.press ({ 64, 50 });

    rig.drag ({ -80, 50 }, 0, 10);
    EXPECT_EQ (mouse.moves.back(), juce::Point<float> (-50.0f, 50.0f));
    EXPECT_EQ (rig.point (0)->x, 0);

    rig.drag ({ 300, -20 }, 0, 20);
    // On the right the limit is 128 + 50 = 178, and the row is held at -1; both axes are limited
    // in the same event.
    EXPECT_EQ (mouse.moves.back(), juce::Point<float> (178.0f, -1.0f));
    EXPECT_EQ (rig.point (0)->x, 8192);
    EXPECT_FLOAT_EQ (rig.point (0)->y, 1.0f);

    rig.drag ({ 64, 130 }, 0, 30);
    EXPECT_EQ (mouse.moves.back(), juce::Point<float> (64.0f, 101.0f));
    EXPECT_FLOAT_EQ (rig.point (0)->y, -1.0f);
    // The cursor stays hidden during the drag, and the release must bring it back.
    EXPECT_TRUE (mouse.cursorHidden);

    rig.release ({ 64, 101 }, 0, 40);
    EXPECT_FALSE (mouse.cursorHidden);
}

TEST (WaveControlMouseInput, aDragIsOneUndoStepAndUndoRestoresTheWave)
{
    WaveInputRig rig ({ { 2048, 0.0f, 3 }, { 6144, 0.0f, 3 } });
    const auto before = rig.logged.values();
    rig.press ({ 32, 50 });
    // Five moves of (4, -3) lead from (32, 50) to (52, 35), so x ends at 52 * 64 = 3328.
    for (int i = 1; i <= 5; ++i)
        rig.drag ({ 32 + 4 * i, 50 - 3 * i }, 0, 10 * i);
    rig.release ({ 52, 35 }, 0, 60);

    EXPECT_EQ (rig.logged.steps(), 1);
    EXPECT_EQ (rig.point (0)->x, 52 * 64);
    rig.logged.log().undo();
    EXPECT_EQ (rig.logged.values(), before);
}

TEST (WaveControlMouseInput, aNewDragWhileTheLastOneWasNeverReleasedIsStillOneStep)
{
    // A release can go missing (the pointer grabbed elsewhere). The next press
    // must end the old drag's transaction before the new drag opens its own,
    // or the old one's end would close the new one and every later event of
    // the new drag would be a step of its own.
    WaveInputRig rig ({ { 2048, 0.0f, 3 }, { 6144, 0.0f, 3 } }); // pixels 32 and 96
    rig.press ({ 32, 50 });
    rig.drag ({ 40, 50 }, 0, 10);

    rig.press ({ 96, 50 }, 0, 100);
    for (int i = 1; i <= 4; ++i)
        rig.drag ({ 96 - 2 * i, 50 - 5 * i }, 0, 100 + 10 * i);
    EXPECT_EQ (rig.logged.steps(), 1); // the first drag's step; the second is still open
    rig.release ({ 88, 30 }, 0, 160);

    EXPECT_EQ (rig.logged.steps(), 2);
    // One undo takes back the second drag alone; the first point keeps the place its unreleased
    // drag gave it.
    rig.logged.log().undo();
    EXPECT_EQ (rig.point (1)->x, 6144);
    EXPECT_EQ (rig.point (0)->x, 40 * 64);
}

TEST (WaveControlMouseInput, aLongPressOrAFarDragOnEmptyGroundBecomesARubberBand)
{
    struct Case
    {
        juce::Point<int> to;
        juce::int64 ms;
        bool band;
    };

    // From the press at (10, 10), a short move becomes a band by time, between 150 and 201 ms. A
    // quick one does so by distance: 90 pixels across is too little, 102 is enough.
    const Case cases[] { { { 20, 20 }, 150, false }, { { 20, 20 }, 201, true }, { { 112, 20 }, 50, true }, { { 100, 20 }, 50, false } };

    for (const auto& c : cases)
    {
        // The two points hold the curve at row 50, so the press at row 10 is well away from it.
        WaveInputRig rig ({ { 0, 0.0f, 3 }, { 8192, 0.0f, 3 } });
        rig.press ({ 10, 10 });
        rig.drag (c.to, 0, c.ms);
        EXPECT_EQ (rig.selection() != nullptr, c.band) << c.to.x << " " << c.ms;
        rig.release (c.to, 0, c.ms + 10);
    }
}

TEST (WaveControlMouseInput, cancellingASelectionAndDrawingANewOneWithTheSamePressIsOneStep)
{
    WaveInputRig rig ({ { 1024, 0.5f, 3 }, { 2048, -0.5f, 3 }, { 6144, 0.5f, 3 }, { 7168, -0.5f, 3 } });
    rig.input->getSelectionController().selectAll();
    ASSERT_NE (rig.selection(), nullptr);
    // Selecting all is already logged, so the steps below are counted from here.
    const int steps = rig.logged.steps();
    const auto* previous = rig.wave().getSelection();
    ASSERT_EQ (previous->selectedPoints.size(), 4u);

    rig.press ({ 80, 5 }); // outside the selection: cancels it
    EXPECT_EQ (rig.wave().getSelection(), nullptr);
    // The cancel is logged at the press, before it is known whether a band will follow.
    EXPECT_EQ (rig.logged.steps(), steps + 1);

    // The band runs from pixel 80 to 127 and takes in the points at pixels 96 and 112.
    rig.drag ({ 127, 99 }, 0, 250); // a band over the two right points
    rig.release ({ 127, 99 }, 0, 260);
    ASSERT_NE (rig.wave().getSelection(), nullptr);
    EXPECT_EQ (rig.wave().getSelection()->selectedPoints.size(), 2u);
    // Still one step: the band's selection joins the cancel's step, so one undo goes from the new
    // selection to the old one.
    EXPECT_EQ (rig.logged.steps(), steps + 1);

    // A drag of the new selection is one more step.
    auto* body = rig.selection();
    ASSERT_NE (body, nullptr);
    const auto centre = rig.control.getLocalPoint (body, body->getLocalBounds().getCentre());
    // Converts a position in the control to the selection's own coordinates, asking for the
    // current selection at each event.
    const auto onBody = [&] (juce::Point<int> inControl, juce::int64 ms)
    {
        return rig.atPressed (inControl, WaveInputRig::left(), ms).getEventRelativeTo (rig.selection());
    };
    // The press position and time are set by hand, because this press goes straight to the
    // selection and not through rig.press.
    rig.events.downPosition = centre.toFloat();
    rig.pressTime = 0;
    body->mouseDown (onBody (centre, 0));
    EXPECT_TRUE (rig.input->getCurrentGesture().hasOpenTransaction());
    rig.selection()->mouseDrag (onBody (centre + juce::Point<int> (-4, 0), 20));
    rig.selection()->mouseDrag (onBody (centre + juce::Point<int> (-8, 0), 30));
    rig.selection()->mouseUp (onBody (centre + juce::Point<int> (-8, 0), 40));
    EXPECT_EQ (rig.logged.steps(), steps + 2);
    // The pointer went 8 pixels left, but the move counts from the first drag event at -4, leaving
    // 4 pixels or 256 units.
    EXPECT_EQ (rig.point (2)->x, 6144 - 4 * 64); // the first drag event is the origin

    // The first undo takes back the drag, the second the band and the cancel together.
    rig.logged.log().undo();
    rig.logged.log().undo();
    ASSERT_NE (rig.wave().getSelection(), nullptr);
    EXPECT_EQ (rig.wave().getSelection()->selectedPoints.size(), 4u); // the first selection is back
}

TEST (WaveControlMouseInput, aCancelFollowedByAPlainClickLeavesTheSelectionClearedWithOneStep)
{
    WaveInputRig rig ({ { 1024, 0.5f, 3 }, { 6144, -0.5f, 3 } });
    rig.input->getSelectionController().selectAll();
    const int steps = rig.logged.steps();
    // The press clears the selection, and the release must not go on to insert a point as it would
    // on a wave without one.
    rig.click ({ 100, 10 });
    EXPECT_EQ (rig.wave().getSelection(), nullptr);
    EXPECT_EQ (rig.selection(), nullptr);
    EXPECT_EQ (rig.logged.steps(), steps + 1);
    EXPECT_EQ (rig.wave().getNumPoints(), 2); // the click inserted nothing
}

TEST (WaveControlMouseInput, theRightButtonOpensThePointMenuOnAPointAndTheWaveMenuElsewhere)
{
    WaveInputRig rig ({ { 2048, 0.0f, 3 } });
    WaveMenuEntries pointMenu;
    // Catches the point menu's entries in place of showing them; the wave menu is counted by the
    // rig.
    rig.points->menuPresenter = [&] (WaveMenuEntries entries, juce::Rectangle<int>, std::function<void()>) { pointMenu = std::move (entries); };

    // The hover, set by hand, decides which of the two menus the press opens.
    rig.points->updateHover ({}, { 32, 50 });
    rig.input->mouseDown (rig.at ({ 32, 50 }, juce::ModifierKeys::rightButtonModifier));
    ASSERT_FALSE (pointMenu.empty());
    EXPECT_EQ (pointMenu.front().text, "ANGLE");
    EXPECT_EQ (rig.menusShown, 0);

    // Moving the hover off the point makes the same button open the wave menu.
    rig.points->updateHover ({}, { 90, 10 });
    rig.input->mouseDown (rig.at ({ 90, 10 }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (rig.menusShown, 1);
    EXPECT_EQ (rig.lastMenu.front().text, "WAVE");
}

TEST (WaveControlMouseInput, aShortPenClickStampsThePenAtItsSizeAndMovesItOnePixelPastItsEnd)
{
    WaveInputRig rig;
    rig.penMode = true;
    rig.pen->updatePen ({ 64, 50 }, false); // the hover before the press
    const auto width = rig.pen->width;
    // A pen width is a fraction of the cycle: 4 / 64 of 128 pixels is 8 pixels.
    ASSERT_FLOAT_EQ (width, 4.0f / 64.0f);

    rig.press ({ 64, 50 });
    EXPECT_TRUE (rig.input->isPenGesture());
    EXPECT_TRUE (rig.pen->visible);
    // The press moves the pointer 8 pixels right and 25 up, so the release below comes from there
    // and not from (64, 50).
    EXPECT_EQ (rig.services.mouse->moves.back(), juce::Point<float> (72.0f, 25.0f)); // the pen's far corner
    rig.release ({ 72, 25 }, 0, 30);

    EXPECT_TRUE (rig.logged.values().size() >= 2u);
    EXPECT_EQ (*rig.point (0), (WavePoint { 4096, 0.0f, 3 }));
    EXPECT_EQ (rig.logged.steps(), 1);
    // A short click must leave the pen's size as it was.
    EXPECT_FLOAT_EQ (rig.pen->width, width);
    // The stamp ends at pixel 64 + 8 = 72, so the pointer lands at 73, back on the row of the
    // press.
    EXPECT_EQ (rig.services.mouse->moves.back(), juce::Point<float> (73.0f, 50.0f));
    EXPECT_TRUE (rig.input->isDefaultGesture());

    // A longer press stretches the pen to where it is released.
    WaveInputRig stretched;
    stretched.penMode = true;
    stretched.pen->updatePen ({ 64, 50 }, false);
    stretched.press ({ 64, 50 });
    stretched.drag ({ 96, 75 }, 0, 100);
    stretched.release ({ 96, 75 }, 0, 150);
    // Released 32 of 128 pixels to the right and 25 of 100 down, so both saved sizes are 0.25; the
    // height is positive although the pen was drawn downwards.
    EXPECT_FLOAT_EQ (stretched.pen->savedWidth, 0.25f);
    EXPECT_FLOAT_EQ (stretched.pen->savedHeight, 0.25f);
    EXPECT_EQ (stretched.logged.steps(), 1);
}

TEST (WaveControlMouseInput, aClickAtAPointsPositionInsertsBesideIt)
{
    WaveInputRig rig ({ { 4096, 0.0f, 3 }, { 8000, 0.0f, 3 } });
    // Row 10 is 40 pixels above the point, so this is a click on empty ground with an x that is
    // already taken.
    rig.click ({ 64, 10 }); // x 4096, away from the point's pixel
    ASSERT_EQ (rig.wave().getNumPoints(), 3);
    EXPECT_EQ (rig.point (0)->x, 4096);
    EXPECT_EQ (rig.point (1)->x, 4096);
    EXPECT_FLOAT_EQ (rig.point (0)->y, 0.0f); // the new one goes in before its successor
    // Row 10 gives the level (50 - 10) / 50 = 0.8, which identifies the new point among the two at
    // x 4096.
    EXPECT_FLOAT_EQ (rig.point (1)->y, 0.8f);
}

TEST (WaveControlMouseInput, draggingAnotherPointKeepsTheSelectionOnItsPoints)
{
    WaveInputRig rig ({ { 1024, 0.5f, 3 }, { 2048, -0.5f, 3 }, { 6144, 0.0f, 3 } });
    auto& controller = rig.input->getSelectionController();
    auto& selection = controller.createSelection();
    // Forty pixels cover the points at pixels 16 and 32 but not the one at 96.
    selection.setBounds (0, 0, 40, 100);
    selection.activateForModel (controller.active, true, false, nullptr);
    ASSERT_EQ (rig.wave().getSelection()->selectedPoints.size(), 2u);
    const int steps = rig.logged.steps();

    // A press on the unselected point drags it (the selection stays).
    rig.press ({ 96, 50 });
    rig.drag ({ 100, 40 }, 0, 10);
    rig.release ({ 100, 40 }, 0, 20);
    // Released at pixel 100, so x is 100 * 64 = 6400.
    EXPECT_EQ (rig.point (2)->x, 6400);
    ASSERT_NE (rig.wave().getSelection(), nullptr);
    const auto& record = *rig.wave().getSelection();
    EXPECT_EQ (record.selectedPoints.size(), 2u);
    // The dragged point is not in the record, and numberOf then gives 2, equal to the number of
    // selected points.
    EXPECT_EQ (record.numberOf (rig.point (2)), 2);
    // The drag is one step, with no extra one for keeping the selection.
    EXPECT_EQ (rig.logged.steps(), steps + 1);
}
