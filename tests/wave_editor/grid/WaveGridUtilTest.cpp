/*
 * Checks how the util turns the triplet and note settings into cells and rows, and how often it
 * asks for a repaint. Settings are changed through their modifiers, and the util reacts by itself.
 */
#include "wave_editor/WaveEditorRig.h"

namespace
{
struct GridRig
{
    ServiceProvider provider;
    WaveSettingsState settings { provider };
    WaveGridUtil grid { settings };
    int repaints = 0;

    // The hook is set after the grid is built, so construction is not counted. It captures this,
    // so a rig must not be copied or moved.
    GridRig() { grid.repaintGrid = [this] { ++repaints; }; }

    void set (BoolState& state, bool value) { state.getSimpleModifier().set (value, {}); }
};
} // namespace

TEST (WaveGridUtil, theTripletGridCutsTheCycleInto48CellsAndRepaintsOnlyOnAChange)
{
    GridRig rig;
    EXPECT_EQ (rig.grid.getCells(), 64);
    EXPECT_EQ (rig.grid.getRows(), 16);

    rig.set (rig.settings.showTripletGrid, true);
    EXPECT_EQ (rig.grid.getCells(), 48);
    EXPECT_EQ (rig.repaints, 1);

    rig.grid.updateDivisions(); // no change
    EXPECT_EQ (rig.repaints, 1);

    rig.set (rig.settings.showTripletGrid, false);
    EXPECT_EQ (rig.grid.getCells(), 64);
    EXPECT_EQ (rig.repaints, 2);
}

TEST (WaveGridUtil, theNoteGridGives24RowsAndRepaintsWithoutTouchingTheCells)
{
    GridRig rig;
    rig.set (rig.settings.showNoteGrid, true);

    EXPECT_EQ (rig.grid.getRows(), 24);
    // The plain row count stays available while the note grid shows.
    EXPECT_EQ (rig.grid.getPlainRows(), 16);
    EXPECT_EQ (rig.grid.getCells(), 64);
    EXPECT_EQ (rig.repaints, 1);
}

TEST (WaveGridUtil, aGridBuiltWhileTheTripletGridShowsStartsAt48Cells)
{
    ServiceProvider provider;
    WaveSettingsState settings { provider };
    // Set before the util exists, so its constructor must read the state; no change will follow to
    // correct it.
    settings.showTripletGrid.getSimpleModifier().set (true, {});
    WaveGridUtil grid { settings };

    EXPECT_EQ (grid.getCells(), 48);
}
