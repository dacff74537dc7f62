/*
 * Checks how the wave's points are hovered, previewed, changed and deleted with the mouse and the
 * point menu. PointsRig puts a WavePointsController on a logged wave with a flat curve, and
 * replaces its clock and pen mode with plain fields that a test can set. A hover update picks a
 * point or an insert preview, and the menu, the tip and the edits work from there. Edits go
 * through the undo log, where each change should count as one step. A factor change can also be
 * left pending, to be applied by a later timer tick or hover change, or dropped with its point.
 */
#include "wave_editor/WaveEditorRig.h"

#include "wave_editor/WaveSelectionData.h"
#include "wave_editor/points/WavePointsController.h"

namespace
{
// 64 wave units per pixel; level 0 on row 50, +1 on row 0.
struct PointsRig : public WaveControlRig
{
    // The controller keeps using the curve, and its two lambdas read penMode and now through the
    // rig. It is declared last so that it is destroyed before them.
    LevelCurve curve { 0.0f };
    bool penMode = false;
    juce::int64 now = 1000;
    std::unique_ptr<WavePointsController> controller;

    explicit PointsRig (const std::vector<WavePoint>& points) : WaveControlRig (points)
    {
        // Both lambdas read the rig's fields at each call, so a test can switch the pen on or move
        // the time after the controller is built.
        controller = std::make_unique<WavePointsController> (wave(), curve, *gui, snap, [this] (juce::ModifierKeys) { return penMode; });
        controller->clock = [this] { return now; };
    }

    // Looked up afresh at each call, because an edit can put a new object in a point's place; a
    // pointer kept from before the edit may no longer belong to the wave.
    const WavePoint* point (int index) const { return logged.wave.getPoints()[(size_t) index].get(); }
    const WavePoint* hoveredAt (juce::Point<int> mouse)
    {
        controller->updateHover ({}, mouse);
        return controller->hovered.get();
    }
};
} // namespace

TEST (WavePointsController, aPointIsHoveredWithinSevenTruncatedPixels)
{
    struct Case
    {
        int dx, dy;
        bool hovered;
    };

    // The point sits at pixel (32, 50).
    const Case cases[] { { 7, 0, true }, { 8, 0, false }, { 6, 5, true } /* 7.8 */, { 7, 4, false } /* 8.06 */, { 0, -7, true } };

    for (const auto& c : cases)
    {
        // A new rig for each case, so that no hover carries over. The distance is cut to whole
        // pixels before it is compared with 7: (6, 5) is 7.8 away and counts as 7, (7, 4) is 8.06
        // away and counts as 8.
        PointsRig rig ({ { 2048, 0.0f, 1 } });
        EXPECT_EQ (rig.hoveredAt ({ 32 + c.dx, 50 + c.dy }) != nullptr, c.hovered) << c.dx << ", " << c.dy;
    }
}

TEST (WavePointsController, equallyNearPointsGoToTheLowerXAndSelectedPointsAreNeverHovered)
{
    PointsRig rig ({ { 0, 0.0f, 1 }, { 640, 0.0f, 1 } }); // pixels 0 and 10
    // Pixel 5 is five away from both points, so only the tie rule decides.
    EXPECT_EQ (rig.hoveredAt ({ 5, 50 }), rig.point (0));

    modifyWave (rig.wave(), [] (WaveStateModel& scratch)
    {
        WaveSelectionData record;
        // The selection is made of the scratch wave's own point objects, taken inside the edit,
        // and not of pointers fetched from the rig's wave beforehand.
        record.selectedPoints.push_back (scratch.getPoints()[0]);
        scratch.getWaveModifier().setSelection (&record, {});
    });

    EXPECT_EQ (rig.hoveredAt ({ 5, 50 }), rig.point (1));
    EXPECT_EQ (rig.hoveredAt ({ 4, 50 }), rig.point (1)); // the nearer one is selected
}

TEST (WavePointsController, nearTheCurveButNoPointThePreviewLiesOnTheCurve)
{
    PointsRig rig ({ { 0, 0.0f, 1 } });

    // Three pixels below the curve. The preview takes its x from the mouse, 64 * 64 = 4096, and
    // its level from the curve, so the mouse's own height is ignored.
    rig.controller->updateHover ({}, { 64, 53 });
    EXPECT_EQ (rig.controller->hovered.get(), nullptr);
    ASSERT_NE (rig.controller->insertPreview, nullptr);
    EXPECT_EQ (*rig.controller->insertPreview, (WavePoint { 4096, 0.0f, 1 }));

    rig.controller->updateHover ({}, { 64, 58 }); // 8 pixels from the curve
    EXPECT_EQ (rig.controller->insertPreview, nullptr);

    // The curve runs under this pixel too, but a point in reach wins and the preview goes.
    rig.controller->updateHover ({}, { 3, 50 }); // on the point
    EXPECT_EQ (rig.controller->hovered.get(), rig.point (0));
    EXPECT_EQ (rig.controller->insertPreview, nullptr);
}

TEST (WavePointsController, withThePenInUseNothingIsHoveredOrPreviewed)
{
    PointsRig rig ({ { 2048, 0.0f, 1 } });
    rig.penMode = true;

    // The pointer is exactly on the point, so only the pen mode can keep it from being hovered.
    // The curve is not even prepared in that case.
    rig.controller->updateHover ({}, { 32, 50 });
    EXPECT_EQ (rig.controller->hovered.get(), nullptr);
    EXPECT_EQ (rig.controller->insertPreview, nullptr);
    EXPECT_EQ (rig.curve.prepared, 0);
}

TEST (WavePointsController, anEmptyPenModeFunctionThrows)
{
    WaveControlRig rig ({ { 0, 0.0f, 1 } });
    LevelCurve curve;
    // The constructor accepts the empty function; the exception comes from calling it in the first
    // hover update.
    WavePointsController controller (rig.wave(), curve, *rig.gui, rig.snap, {});
    EXPECT_THROW (controller.updateHover ({}, { 0, 0 }), std::bad_function_call);
}

TEST (WavePointsController, theTipShowsThePositionWithThreeAndTheLevelWithTwoDecimals)
{
    PointsRig rig ({ { 0, 0.0f, 1 }, { 8192, -1.0f, 1 } });

    // With neither a hovered point nor a preview the tip is the general one.
    EXPECT_EQ (rig.controller->tipText(), "waveTip");

    rig.controller->hovered.hold (rig.point (1));
    EXPECT_EQ (rig.controller->tipText(), "wavePosition");
    // The tip shows both values on a 0 to 1 scale: x as a part of the 8192 units, the level as (y
    // + 1) / 2. So -1 reads 0.00, and the preview below at 1024 and 0.5 reads 0.125 and 0.75.
    EXPECT_EQ (rig.lastValues["xValue"], "1.000");
    EXPECT_EQ (rig.lastValues["yValue"], "0.00");
    EXPECT_EQ (rig.lastValues["yLabel"], "y");

    // The hover is cleared first so that the values can only come from the preview.
    rig.controller->hovered.clear();
    rig.controller->insertPreview = std::make_unique<WavePoint> (WavePoint { 1024, 0.5f, 1 });
    rig.controller->tipText();
    EXPECT_EQ (rig.lastValues["xValue"], "0.125");
    EXPECT_EQ (rig.lastValues["yValue"], "0.75");
}

TEST (WavePointsController, thePointMenuListsTheFactorsWithTheCurrentOneTicked)
{
    PointsRig rig ({ { 0, 0.0f, 1 }, { 4096, 0.5f, 2 } });
    const auto entries = rig.controller->pointMenuEntries (*rig.point (1));

    struct Expected
    {
        WaveMenuEntry::Kind kind;
        const char* text;
        bool ticked;
    };

    // The headings count as entries too, which puts Hard at index 3 and Delete at index 5 for the
    // checks after the loop.
    const Expected expected[] {
        { WaveMenuEntry::Kind::section, "ANGLE", false },
        { WaveMenuEntry::Kind::item, "Soft (click to toggle)", false },
        { WaveMenuEntry::Kind::item, "Medium (Shift-click)", true },
        { WaveMenuEntry::Kind::item, "Hard (click to toggle)", false },
        { WaveMenuEntry::Kind::section, "DELETE", false },
        { WaveMenuEntry::Kind::item, "Delete (double-click)", false },
    };

    // Has to stop the test on a mismatch, since the loop and the fixed indices below rely on the
    // size.
    ASSERT_EQ (entries.size(), std::size (expected));
    for (size_t i = 0; i < entries.size(); ++i)
    {
        EXPECT_EQ (entries[i].kind, expected[i].kind) << i;
        EXPECT_EQ (entries[i].text, expected[i].text) << i;
        EXPECT_EQ (entries[i].ticked, expected[i].ticked) << i;
    }
    EXPECT_TRUE (entries[5].enabled);

    // Hard, from the menu: one undo step.
    entries[3].action();
    EXPECT_EQ (rig.wave().getPoints()[1]->factor, 3);
    EXPECT_EQ (rig.logged.steps(), 1);
}

TEST (WavePointsController, deletingIsOffForTheFirstPointOnlyWhileItIsLocked)
{
    PointsRig rig ({ { 0, 0.0f, 1 }, { 4096, 0.5f, 2 } });
    EXPECT_TRUE (rig.controller->pointMenuEntries (*rig.point (0)).back().enabled);

    rig.snap.lockFirstPoint = true;
    // The lock is read when the entries are built, so the menu is asked for again after the flag
    // changes.
    EXPECT_FALSE (rig.controller->pointMenuEntries (*rig.point (0)).back().enabled);
    EXPECT_TRUE (rig.controller->pointMenuEntries (*rig.point (1)).back().enabled);
}

TEST (WavePointsController, thePopupHoldsTheActivePointUntilItCloses)
{
    PointsRig rig ({ { 2048, 0.0f, 1 } });
    std::function<void()> close;
    juce::Rectangle<int> area;
    int closedCalls = 0;
    rig.gui->popupClosed = [&] { ++closedCalls; };
    // Stands in for the real menu: it keeps the area and the closing callback, so the test decides
    // when the menu closes. As long as close is empty, no menu has been asked for.
    rig.controller->menuPresenter = [&] (WaveMenuEntries, juce::Rectangle<int> at, std::function<void()> closed)
    {
        area = at;
        close = std::move (closed);
    };

    rig.controller->showPointPopup ({ 300, 400 }); // nothing hovered: no menu
    EXPECT_FALSE (close);

    rig.hoveredAt ({ 32, 50 });
    rig.controller->showPointPopup ({ 300, 400 });
    ASSERT_TRUE (close);
    // The menu hangs from a strip 80 wide and 1 high at the given position.
    EXPECT_EQ (area, juce::Rectangle<int> (300, 400, 80, 1));
    EXPECT_EQ (rig.controller->active.get(), rig.point (0));

    close();
    EXPECT_EQ (rig.controller->active.get(), nullptr);
    EXPECT_EQ (closedCalls, 1);

    // A menu closing after its controller went does nothing.
    rig.controller->showPointPopup ({ 0, 0 });
    // The callback outlives the controller here, so it must notice that the controller is gone and
    // leave popupClosed uncalled.
    rig.controller.reset();
    close();
    EXPECT_EQ (closedCalls, 1);
}

TEST (WavePointsController, deleteAndFactorChangeAreOneUndoStepEachAndSafePointsFollow)
{
    PointsRig rig ({ { 0, 0.0f, 1 }, { 4096, 0.5f, 2 }, { 6000, -0.5f, 3 } });
    auto& controller = *rig.controller;
    controller.hovered.hold (rig.point (1));

    controller.changePointFactor (rig.point (1), 3);
    EXPECT_EQ (rig.logged.steps(), 1);
    ASSERT_NE (controller.hovered.get(), nullptr);
    // The change replaced the point object. The hover holds the replacement, so it can still be
    // used after an edit.
    EXPECT_EQ (controller.hovered.get(), rig.point (1)); // followed to the new object
    EXPECT_EQ (controller.hovered.get()->factor, 3);

    // Setting the factor a point already has must not leave an empty undo step.
    controller.changePointFactor (rig.point (1), 3); // the factor it has
    EXPECT_EQ (rig.logged.steps(), 1);

    controller.deletePoint (rig.point (1));
    EXPECT_EQ (rig.logged.steps(), 2);
    EXPECT_EQ (rig.wave().getNumPoints(), 2);
    EXPECT_EQ (controller.hovered.get(), nullptr);

    // A point that has left the wave is not held, deleted or changed.
    rig.logged.log().undo();
    // The undo above brought the deleted point back with factor 3. The next one takes back the
    // factor change as well, and with it this object leaves the wave, although a point at the same
    // position with factor 2 remains.
    const WavePoint* back = rig.point (1);
    rig.logged.log().undo();
    controller.hovered.hold (back);
    EXPECT_EQ (controller.hovered.get(), nullptr);
    // Both calls must look the point up in the wave and do nothing when it is absent, instead of
    // acting on the point that now has its place.
    controller.deletePoint (back);
    controller.changePointFactor (back, 1);
    EXPECT_EQ (rig.wave().getNumPoints(), 3);
    EXPECT_EQ (rig.point (1)->factor, 2);
}

TEST (WavePointsController, aFactorChangeInsideASelectionKeepsThePointSelected)
{
    PointsRig rig ({ { 0, 0.0f, 1 }, { 4096, 0.5f, 2 } });
    modifyWave (rig.wave(), [] (WaveStateModel& scratch)
    {
        WaveSelectionData record;
        // The right side of an assignment is evaluated first (since C++17), so the size is read
        // before the new key goes in and the points are numbered 0 and 1.
        for (auto& p : scratch.getPoints())
            record.numbers[p] = (int) record.numbers.size();
        // The three lists run in parallel: one selected point with its start position and its
        // factor.
        record.selectedPoints.push_back (scratch.getPoints()[1]);
        record.startPositions.push_back ({ 4096.0f, 0.5f });
        record.factors.push_back (2);
        scratch.getWaveModifier().setSelection (&record, {});
    });
    // Counted from here, so that whatever setting the selection logged does not matter.
    const int steps = rig.logged.steps();

    rig.controller->changePointFactor (rig.point (1), 1);

    EXPECT_EQ (rig.logged.steps(), steps + 1);
    const auto* selection = rig.wave().getSelection();
    ASSERT_NE (selection, nullptr);
    ASSERT_EQ (selection->selectedPoints.size(), 1u);
    // The selection has to name the replacement object, under the number the old one had;
    // otherwise it would refer to a point outside the wave.
    EXPECT_EQ (selection->selectedPoints[0].get(), rig.point (1));
    EXPECT_EQ (selection->numberOf (rig.point (1)), 1);
    EXPECT_EQ (rig.point (1)->factor, 1);
}

TEST (WavePointsController, aPendingFactorChangeWaitsAtLeast301Milliseconds)
{
    PointsRig rig ({ { 0, 0.0f, 1 }, { 4096, 0.5f, 2 } });
    auto& controller = *rig.controller;
    // The last argument is the time the wait starts. At 1300 exactly 300 ms have passed, which is
    // not yet enough; at 1301 the change goes through.
    controller.setPendingFactor (rig.point (1), 3, 1000);

    rig.now = 1300;
    controller.timerCallback();
    EXPECT_EQ (rig.point (1)->factor, 2);

    rig.now = 1301;
    controller.timerCallback();
    EXPECT_EQ (rig.point (1)->factor, 3);
    EXPECT_EQ (rig.logged.steps(), 1);
    EXPECT_EQ (controller.pending.get(), nullptr);

    // Once applied, the pending change is cleared, so later ticks add no second undo step.
    rig.now = 5000;
    controller.timerCallback();
    EXPECT_EQ (rig.logged.steps(), 1);
}

TEST (WavePointsController, aPendingFactorChangeIsDroppedWhenItsPointIsDeleted)
{
    PointsRig rig ({ { 0, 0.0f, 1 }, { 4096, 0.5f, 2 } });
    auto& controller = *rig.controller;
    controller.setPendingFactor (rig.point (1), 3, 1000);

    rig.now = 1100; // a double-click within 300 ms
    controller.deletePoint (rig.point (1));
    rig.now = 2000;
    controller.timerCallback();

    // Nothing is left to apply, even on a direct call. The single undo step is the deletion.
    EXPECT_FALSE (controller.applyPendingFactor());
    EXPECT_EQ (rig.wave().getNumPoints(), 1);
    EXPECT_EQ (rig.logged.steps(), 1);
}

TEST (WavePointsController, aHoverChangeAppliesThePendingChangeFirst)
{
    PointsRig rig ({ { 0, 0.0f, 1 }, { 4096, 0.5f, 2 } });
    // The clock stays where it is, so the change below comes from the hover moving to another
    // point and not from the wait running out.
    rig.controller->setPendingFactor (rig.point (1), 1, rig.now);

    rig.hoveredAt ({ 2, 50 });

    EXPECT_EQ (rig.point (1)->factor, 1);
    EXPECT_EQ (rig.controller->hovered.get(), rig.point (0));
}

TEST (WavePointsController, theSharedEditorTickAppliesThePendingChange)
{
    PointsRig rig ({ { 0, 0.0f, 1 }, { 4096, 0.5f, 2 } });
    // The controller is not called directly here; it must have joined this shared tick by itself
    // when it was built.
    auto* slaves = rig.provider.getService<TimerSlaves> (ServiceDomain::editor);
    ASSERT_NE (slaves, nullptr);
    rig.controller->setPendingFactor (rig.point (1), 3, rig.now);
    // 4096 / 64 is column 64, and level 0.5 lies halfway between row 50 and row 0. The tick reads
    // the pointer from the mouse service, as no hover position is passed in.
    rig.services.mouse->position = { 64.0f, 25.0f }; // over the point

    rig.now += 400;
    slaves->tick();

    EXPECT_EQ (rig.point (1)->factor, 3);
    EXPECT_EQ (rig.controller->hovered.get(), rig.point (1)); // hover brought up to date

    rig.controller.reset();
    slaves->tick(); // the controller left the tick
}
