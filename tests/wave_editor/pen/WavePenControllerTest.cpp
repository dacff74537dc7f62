#include "wave_editor/WaveEditorRig.h"

#include "wave_editor/pen/WavePenController.h"
#include "wave_editor/points/WavePointsController.h"

namespace
{
// A pen rising from its anchor to a full height through a soft middle point.
PenProvider rampPen()
{
    PenProvider pens;
    PenProvider::Pen pen;
    pen.shape = { { 0.0f, 0.0f, 3 }, { 0.5f, 0.5f, 1 }, { 1.0f, 1.0f, 3 } };
    pens.pens.push_back (pen);
    return pens;
}

struct PenRig : public WaveControlRig
{
    PenProvider pens = rampPen();
    LevelCurve curve;
    WavePointsController points { wave(), curve, *gui, snap, [] (juce::ModifierKeys) { return true; } };
    WavePenController pen { { pens, curve, wave(), *gui, grid, points, settings } };

    PenRig (const std::vector<WavePoint>& wavePoints, float curveLevel = 0.0f) : WaveControlRig (wavePoints)
    {
        curve.level = curveLevel;
        settings.editMode.getSimpleModifier().set (1, {});
    }

    void place (float x, float y, float width, float height)
    {
        pen.x = x;
        pen.y = y;
        pen.width = width;
        pen.height = height;
    }
};
} // namespace

TEST (WavePenController, aPenOverTheWholeCycleKeepsOnlyTheSoftEndPoints)
{
    PenRig rig ({ { 0, 0.2f, 1 }, { 2000, 0.5f, 3 }, { 4000, -0.3f, 1 }, { 8192, 0.2f, 1 } }, 0.2f);
    rig.place (0.0f, 0.5f, 1.0f, -0.5f);

    rig.pen.applyPen();

    // Pen points (0, 0), (4096, 0.5), (8192, 1); joins to the curve's 0.2
    // at both ends.
    const std::vector<WavePoint> expected {
        { 0, 0.2f, 1 }, { 0, 0.2f, 3 }, { 0, 0.0f, 3 }, { 4096, 0.5f, 1 }, { 8192, 1.0f, 3 }, { 8192, 0.2f, 3 }, { 8192, 0.2f, 1 },
    };
    EXPECT_EQ (rig.logged.values(), expected);
    EXPECT_EQ (rig.logged.steps(), 1);
}

TEST (WavePenController, anEndOnTheCurveNeedsNoJoinPoint)
{
    struct Case
    {
        const char* name;
        float anchorY; // pen units: 0.5 is level 0
        std::vector<WavePoint> expected;
    };

    // The curve lies at level 0; the pen runs from 2048 to 4096 and rises by
    // a quarter of the area (0.5 in level).
    const Case cases[] {
        { "on the curve", 0.5f, { { 0, 0.0f, 1 }, { 2048, 0.0f, 3 }, { 3072, 0.25f, 1 }, { 4096, 0.5f, 3 }, { 4096, 0.0f, 3 } } },
        { "0.5 above it", 0.25f, { { 0, 0.0f, 1 }, { 2048, 0.0f, 3 }, { 2048, 0.5f, 3 }, { 3072, 0.75f, 1 }, { 4096, 1.0f, 3 }, { 4096, 0.0f, 3 } } },
    };

    for (const auto& c : cases)
    {
        PenRig rig ({ { 0, 0.0f, 1 } }, 0.0f);
        rig.place (0.25f, c.anchorY, 0.25f, -0.25f);
        rig.pen.applyPen();
        EXPECT_EQ (rig.logged.values(), c.expected) << c.name;
    }
}

TEST (WavePenController, aFlatPenNextToAnEqualHardPointAddsNoDuplicate)
{
    PenRig rig ({ { 0, 0.5f, 3 }, { 1000, 0.5f, 3 }, { 6000, -0.5f, 1 } }, 0.5f);
    rig.place (0.125f, 0.25f, 0.125f, 0.0f);

    rig.pen.applyPen();

    EXPECT_EQ (rig.logged.values(), (std::vector<WavePoint> { { 0, 0.5f, 3 }, { 1000, 0.5f, 3 }, { 2048, 0.5f, 3 }, { 6000, -0.5f, 1 } }));
}

TEST (WavePenController, aPenDrawnLeftwardsStillComesOutInAscendingX)
{
    PenRig rig ({}, 0.0f);
    rig.place (0.5f, 0.5f, -0.25f, -0.25f);

    const auto points = rig.pen.penPoints();

    ASSERT_EQ (points.size(), 3u);
    EXPECT_EQ (points.front(), (WavePoint { 2048, 0.5f, 3 }));
    EXPECT_EQ (points[1].x, 3072);
    EXPECT_EQ (points.back(), (WavePoint { 4096, 0.0f, 3 }));
}

TEST (WavePenController, theResultMayHoldTenPointsButNotEleven)
{
    for (int existing : { 9, 10 })
    {
        std::vector<WavePoint> wavePoints;
        for (int i = 0; i < existing; ++i)
            wavePoints.push_back ({ i * 100, 0.0f, 1 });

        PenRig rig (wavePoints);
        rig.place (1.0f, 0.5f, 0.0f, 0.0f); // a single point at the end of the cycle
        rig.pen.applyPen();

        if (existing == 9)
        {
            EXPECT_EQ (rig.wave().getNumPoints(), 10);
            EXPECT_EQ (rig.logged.steps(), 1);
        }
        else
        {
            EXPECT_EQ (rig.logged.values(), wavePoints);
            EXPECT_EQ (rig.logged.steps(), 0);
            EXPECT_EQ (rig.lastTextId, "waveTooManyPoints");
            EXPECT_EQ (rig.lastValues["maxPoints"], "10");
        }

        // The size stays remembered either way.
        EXPECT_EQ (rig.pen.penIndex, 0);
    }
}

TEST (WavePenController, hoveringSnapsTheAnchorAndStartsWithOneGroupOfCells)
{
    PenRig rig ({});

    rig.pen.updatePen ({ 33, 51 }, false); // 33 / 128 * 64 = 16.5 cells, rounds to 17 (x 0.265625)
    EXPECT_FLOAT_EQ (rig.pen.x, 17.0f / 64.0f);
    EXPECT_FLOAT_EQ (rig.pen.y, 8.0f / 16.0f);
    EXPECT_FLOAT_EQ (rig.pen.width, 4.0f / 64.0f);
    EXPECT_FLOAT_EQ (rig.pen.height, -0.25f);

    // At the right edge a pen without the zero-width flag gets one cell inwards.
    rig.pen.updatePen ({ 128, 50 }, false);
    EXPECT_FLOAT_EQ (rig.pen.x, 1.0f);
    EXPECT_FLOAT_EQ (rig.pen.width, -1.0f / 64.0f);

    // Dragging keeps the anchor and stretches to the grid.
    rig.pen.updatePen ({ 32, 50 }, false);
    rig.pen.updatePen ({ 64, 25 }, true);
    EXPECT_FLOAT_EQ (rig.pen.x, 0.25f);
    EXPECT_FLOAT_EQ (rig.pen.width, 0.25f);
    EXPECT_FLOAT_EQ (rig.pen.height, -0.25f);

    // The applied size comes back on the next hover of the same pen.
    rig.pen.applyPen();
    rig.pen.updatePen ({ 16, 50 }, false);
    EXPECT_FLOAT_EQ (rig.pen.width, 0.25f);
}

TEST (WavePenController, widthsAreQuantisedToWholeCellsWithinOneCycle)
{
    PenRig rig ({});
    EXPECT_FLOAT_EQ (rig.pen.quantiseWidth (0.1f), 6.0f / 64.0f);
    EXPECT_FLOAT_EQ (rig.pen.quantiseWidth (-0.1f), -6.0f / 64.0f);
    EXPECT_FLOAT_EQ (rig.pen.quantiseWidth (1.7f), 1.0f);
    EXPECT_FLOAT_EQ (rig.pen.quantiseWidth (0.0f), 0.0f);
}
