/*
 * Checks how an x or a level is rounded to the grid under the triplet and note settings, and how
 * extra candidates and the shift key change that. Each table case gets its own rig, and many
 * values sit on or just beside a halfway point.
 */
#include "wave_editor/WaveEditorRig.h"

namespace
{
struct SnapGrid
{
    ServiceProvider provider;
    WaveSettingsState settings { provider };
    WaveGridUtil grid { settings };
    // Gets a plain pointer to the grid member above in the constructor, so a rig must stay where
    // it was built and not be copied.
    WaveSnapUtil snap;

    SnapGrid (bool triplet, bool notes)
    {
        settings.showTripletGrid.getSimpleModifier().set (triplet, {});
        settings.showNoteGrid.getSimpleModifier().set (notes, {});
        snap.grid = &grid;
    }
};
} // namespace

TEST (WaveSnapUtil, positionsGoToTheNearerCellEdgeAndTiesToTheLowerOne)
{
    struct Case
    {
        bool triplet;
        int x, expected;
    };

    // Plain cells are 128 wide. Triplet edges are not multiples of 170: 48 x 170 is 8160, yet 8192
    // stays put as the 48th edge.
    const Case cases[] {
        { false, 64, 0 },     // halfway between 0 and 128
        { false, 65, 128 },
        { false, 0, 0 },
        { false, 8192, 8192 }, // the cell [8192, 8320]
        { false, 8191, 8192 },
        { false, -64, -128 },  // floor: the cell [-128, 0], tie to the lower edge
        { false, -63, 0 },
        { true, 100, 170 },    // the cell [0, 170]: 8192 / 48 truncates
        { true, 85, 0 },
        { true, 8192, 8192 },
    };

    for (const auto& c : cases)
    {
        SnapGrid rig (c.triplet, false);
        EXPECT_EQ (rig.snap.snapX (c.x), c.expected) << "x " << c.x << (c.triplet ? " triplet" : "");
    }
}

TEST (WaveSnapUtil, levelsGoToTheNearerRowAndTiesToTheLowerOne)
{
    struct Case
    {
        bool notes;
        float y, expected;
    };

    // The plain step is 0.125, and its half, 0.0625, is exact as a float, so the tie is a true
    // one.
    const Case cases[] {
        { false, 0.06f, 0.0f },
        { false, 0.07f, 0.125f },
        { false, 0.0625f, 0.0f },   // the tie
        { false, 1.0f, 1.0f },      // candidates 1 and 1.125
        { false, -1.0f, -1.0f },
        { false, -0.07f, -0.125f },
        { true, 0.04f, 0.0f },      // 24 rows: steps of 1/12
        { true, 0.05f, 1.0f / 12.0f },
        { true, 1.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        SnapGrid rig (false, c.notes);
        EXPECT_FLOAT_EQ (rig.snap.snapY (c.y), c.expected) << "y " << c.y << (c.notes ? " notes" : "");
    }

    SnapGrid rows (false, false);
    const auto cell = rows.snap.cellY (0.3f);
    EXPECT_FLOAT_EQ (cell.lower, 0.25f);
    EXPECT_FLOAT_EQ (cell.upper, 0.375f);
}

TEST (WaveSnapUtil, theCallersCandidatesComeFirstAndWinTies)
{
    // Distance decides first; among equals the earlier candidate wins, with the caller's in the
    // order given and then the cell's lower edge.
    EXPECT_EQ (WaveSnapUtil::nearestCandidate (300, { 256, 384 }, { 310 }), 310);
    EXPECT_EQ (WaveSnapUtil::nearestCandidate (320, { 256, 384 }, { 384 }), 384);
    EXPECT_EQ (WaveSnapUtil::nearestCandidate (320, { 256, 384 }, {}), 256);
    EXPECT_EQ (WaveSnapUtil::nearestCandidate (320, { 256, 384 }, { 200, 330, 310 }), 330); // 330 and 310 tie
}

TEST (WaveSnapUtil, shiftSnapsUnlessSnappingIsOnByDefault)
{
    // Shift reverses the default, so the two together give no snapping.
    EXPECT_FALSE (WaveSnapUtil::isSnapping (false, false));
    EXPECT_TRUE (WaveSnapUtil::isSnapping (true, false));
    EXPECT_TRUE (WaveSnapUtil::isSnapping (false, true));
    EXPECT_FALSE (WaveSnapUtil::isSnapping (true, true));
}
