#include "wave_editor/WaveEditorRig.h"

#include "wave_editor/WaveSelectionData.h"
#include "wave_editor/edit/WaveGestureTransaction.h"

namespace
{
const std::vector<WavePoint> twoPoints { { 0, 0.0f, 1 }, { 4096, 0.5f, 2 } };

// Moves the second point to a level, one commit per call, as a drag does on
// every mouse event.
void dragSecondPointTo (WaveStateModel& wave, float level)
{
    modifyWave (wave, [level] (WaveStateModel& scratch)
    {
        auto& point = *scratch.getPoints()[1];
        scratch.getWaveModifier().changePoint (&point, { point.x, level, point.factor }, {});
    });
}
} // namespace

TEST (WaveGestureTransaction, aDragOverManyEventsIsOneStepThatUndoRestoresAsBeforeThePress)
{
    LoggedWave logged (twoPoints);
    dragSecondPointTo (logged.wave, 0.4f); // an earlier edit of its own
    const auto beforePress = logged.values();

    WaveGestureTransaction transaction (logged.wave);
    transaction.begin();
    EXPECT_FALSE (logged.log().enabled);
    EXPECT_TRUE (logged.log().pending);

    for (float level : { 0.3f, 0.1f, -0.2f, -0.6f })
        dragSecondPointTo (logged.wave, level);
    EXPECT_EQ (logged.steps(), 1); // the drag's commits added none

    transaction.end();
    EXPECT_EQ (logged.steps(), 2);
    EXPECT_TRUE (logged.log().enabled);
    EXPECT_FALSE (logged.log().pending);
    EXPECT_TRUE (logged.log().canUndo());
    EXPECT_FALSE (logged.log().canRedo());
    EXPECT_FLOAT_EQ (logged.wave.getPoints()[1]->y, -0.6f); // nothing was applied again

    logged.log().undo();
    EXPECT_EQ (logged.values(), beforePress);
    logged.log().undo();
    EXPECT_EQ (logged.values(), twoPoints);
}

TEST (WaveGestureTransaction, aDragEndingWhereItStartedAddsNoStepAndRecordsAgain)
{
    struct Case
    {
        const char* name;
        float finalLevel;
        int steps;
    };

    const Case cases[] {
        { "back exactly", 0.5f, 0 },
        { "back within 1e-6", 0.5f + 5e-7f, 0 },
        { "elsewhere", 0.5f + 5e-6f, 1 },
    };

    for (const auto& c : cases)
    {
        LoggedWave logged (twoPoints);
        WaveGestureTransaction transaction (logged.wave);
        transaction.begin();
        dragSecondPointTo (logged.wave, -0.9f);
        dragSecondPointTo (logged.wave, c.finalLevel);
        transaction.end();

        EXPECT_EQ (logged.steps(), c.steps) << c.name;
        EXPECT_TRUE (logged.log().enabled) << c.name;
        EXPECT_FALSE (logged.log().pending) << c.name;

        // Recording again: the next edit is a step of its own.
        dragSecondPointTo (logged.wave, 0.0f);
        EXPECT_EQ (logged.steps(), c.steps + 1) << c.name;
    }
}

TEST (WaveGestureTransaction, aSelectionChangeAloneAddsNoStep)
{
    LoggedWave logged (twoPoints);
    WaveGestureTransaction transaction (logged.wave);
    transaction.begin();

    modifyWave (logged.wave, [] (WaveStateModel& scratch)
    {
        WaveSelectionData record;
        record.selectedPoints.push_back (scratch.getPoints()[1]);
        scratch.getWaveModifier().setSelection (&record, {});
    });
    transaction.end();

    EXPECT_NE (logged.wave.getSelection(), nullptr);
    EXPECT_EQ (logged.steps(), 0);
}

TEST (WaveGestureTransaction, aGestureDestroyedMidDragStillEndsWithOneStep)
{
    LoggedWave logged (twoPoints);
    {
        WaveGestureTransaction transaction (logged.wave);
        transaction.begin();
        dragSecondPointTo (logged.wave, -0.3f);
    }

    EXPECT_EQ (logged.steps(), 1);
    EXPECT_TRUE (logged.log().enabled);

    // A gesture that never opened one leaves another's transaction alone.
    WaveGestureTransaction open (logged.wave);
    open.begin();
    {
        WaveGestureTransaction idle (logged.wave);
    }
    EXPECT_TRUE (logged.log().pending);
    open.end();
    EXPECT_FALSE (logged.log().pending);
}

TEST (WaveGestureTransaction, reopeningReplacesTheSnapshot)
{
    LoggedWave logged (twoPoints);
    WaveGestureTransaction transaction (logged.wave);
    transaction.begin();
    dragSecondPointTo (logged.wave, -0.3f);
    transaction.begin();
    dragSecondPointTo (logged.wave, -0.3f);
    transaction.end();

    // Measured from the second opening, the wave did not change.
    EXPECT_EQ (logged.steps(), 0);
}

TEST (WaveGestureTransaction, withoutALogOnlyTheSnapshotIsTaken)
{
    IndexedWaveStateModel loose;
    ASSERT_TRUE (loose.loadPoints (twoPoints).wasOk());
    WaveGestureTransaction transaction (loose);

    transaction.begin();
    dragSecondPointTo (loose, 0.1f);
    transaction.end();

    ASSERT_NE (transaction.getSnapshot(), nullptr);
    EXPECT_FLOAT_EQ (transaction.getSnapshot()->getPoints()[1]->y, 0.5f);
    EXPECT_FLOAT_EQ (loose.getPoints()[1]->y, 0.1f);
}

// The log cleared while a drag is open (a whole state loaded mid-drag): the
// drag's end adds no step that would lead from before the clearing, and the
// log records the next commit again.
TEST (WaveGestureTransaction, aLogClearedMidDragEndsTheDragWithoutAStep)
{
    LoggedWave logged (twoPoints);
    dragSecondPointTo (logged.wave, 0.4f);
    WaveGestureTransaction transaction (logged.wave);
    transaction.begin();
    dragSecondPointTo (logged.wave, -0.3f);

    logged.log().clear();
    EXPECT_TRUE (logged.log().enabled);
    EXPECT_FALSE (logged.log().pending);
    transaction.end();
    EXPECT_EQ (logged.steps(), 0);
    EXPECT_FALSE (logged.log().canUndo());

    dragSecondPointTo (logged.wave, 0.2f);
    EXPECT_EQ (logged.steps(), 1);
}
