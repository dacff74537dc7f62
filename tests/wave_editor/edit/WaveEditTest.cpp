#include "wave_editor/WaveEditorRig.h"

#include "wave_editor/WaveSelectionData.h"

namespace
{
const std::vector<WavePoint> threePoints { { 0, 0.0f, 1 }, { 4096, 0.5f, 2 }, { 6000, -0.5f, 3 } };
} // namespace

TEST (WaveEdit, anEditThatChangesNothingCommitsNothing)
{
    LoggedWave logged (threePoints);
    const auto before = logged.wave.getData();

    modifyWave (logged.wave, [] (WaveStateModel&) {});
    modifyWave (logged.wave, [] (WaveStateModel& scratch)
    {
        auto& point = *scratch.getPoints()[1];
        scratch.getWaveModifier().changePoint (&point, point, {});
    });

    EXPECT_EQ (logged.wave.getData(), before);
    EXPECT_EQ (logged.steps(), 0);
}

TEST (WaveEdit, anEmptyEditFunctionThrowsAndCommitsNothing)
{
    LoggedWave logged (threePoints);
    const auto before = logged.wave.getData();

    EXPECT_THROW (modifyWave (logged.wave, {}), std::bad_function_call);
    EXPECT_THROW (replaceWave (logged.wave, {}), std::bad_function_call);
    EXPECT_EQ (logged.wave.getData(), before);
    EXPECT_EQ (logged.steps(), 0);
}

TEST (WaveEdit, eachChangingEditIsOneUndoStep)
{
    LoggedWave logged (threePoints);

    modifyWave (logged.wave, [] (WaveStateModel& scratch)
    {
        auto& modifier = scratch.getWaveModifier();
        auto moved = modifier.changePoint (scratch.getPoints()[1].get(), { 5000, 0.25f, 2 }, {});
        modifier.changePoint (moved.get(), { 5100, 0.25f, 2 }, {});
        modifier.removePoint (scratch.getPoints()[0].get(), {});
    });

    EXPECT_EQ (logged.steps(), 1);
    EXPECT_EQ (logged.values(), (std::vector<WavePoint> { { 5100, 0.25f, 2 }, { 6000, -0.5f, 3 } }));

    logged.log().undo();
    EXPECT_EQ (logged.values(), threePoints);
}

TEST (WaveEdit, aSelectionRecordIsComparedByIdentity)
{
    LoggedWave logged (threePoints);

    // A new record with the same (empty) content is a change.
    modifyWave (logged.wave, [] (WaveStateModel& scratch)
    {
        WaveSelectionData record;
        scratch.getWaveModifier().setSelection (&record, {});
    });
    ASSERT_NE (logged.wave.getSelection(), nullptr);
    EXPECT_EQ (logged.steps(), 1);

    // Setting the record it has again shares nothing new: still a commit,
    // since the scratch wave copies it into a new record.
    modifyWave (logged.wave, [] (WaveStateModel& scratch)
    {
        auto copy = *scratch.getSelection();
        scratch.getWaveModifier().setSelection (&copy, {});
    });
    EXPECT_EQ (logged.steps(), 2);
}

TEST (WaveEdit, aReplacementCommitsWheneverItMakesPointsEvenEqualOnes)
{
    LoggedWave logged (threePoints);
    const auto rebuild = [&] (WaveStateModel& scratch)
    {
        for (auto& p : threePoints)
            scratch.getWaveModifier().addPoint (p, {});
    };

    replaceWave (logged.wave, rebuild);
    EXPECT_EQ (logged.steps(), 1);
    EXPECT_EQ (logged.values(), threePoints);

    // Nothing from nothing: an empty wave replaced by an empty one.
    LoggedWave empty;
    replaceWave (empty.wave, [] (WaveStateModel&) {});
    EXPECT_EQ (empty.steps(), 0);

    // A replacement without points clears a wave that had some.
    replaceWave (logged.wave, [] (WaveStateModel&) {});
    EXPECT_EQ (logged.steps(), 2);
    EXPECT_EQ (logged.wave.getNumPoints(), 0);
}

TEST (WaveEdit, theLogIsFoundOnlyForAWaveOfTheMessageDocument)
{
    LoggedWave logged (threePoints);
    IndexedWaveStateModel loose;

    EXPECT_NE (findModificationLog (logged.wave), nullptr);
    EXPECT_EQ (findModificationLog (loose), nullptr);

    // A loose wave is changed at once through its own modifier.
    modifyWave (loose, [] (WaveStateModel& scratch) { scratch.getWaveModifier().addPoint (10, 0.5f, 1, {}); });
    EXPECT_EQ (loose.getNumPoints(), 1);
}
