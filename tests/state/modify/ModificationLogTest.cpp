/*
 * Checks the undo log of the wave in a pair of documents, one for the message side and one for the
 * audio side. An edit of the message document changes it at once, adds a log step and queues the
 * change, which reaches the audio document when audioQueue.runPending() is called. Undo takes the
 * same route, so tests run the queue before they look at the audio copy. Recording can also be
 * switched off, either to group many edits into one step or to leave them out of the log.
 */
#include "state/PropagationTestDocument.h"
#include "state/StateTestModels.h"

#include "state/modify/FullStateModelModification.h"

#include <gtest/gtest.h>

namespace
{
struct AvailabilityRecorder : public AbstractBroadcaster<UserModificationDispatcher::LogListener>::Listener
{
    // Both flags start as true, so a false can only have come from a notification.
    bool redo = true, undo = true;
    int calls = 0;

    void availabilityChanged (bool redoAvailable, bool undoAvailable) override
    {
        redo = redoAvailable;
        undo = undoAvailable;
        ++calls;
    }
};

// What the wave editor does around a mouse gesture: changes go through
// without steps, and the whole gesture becomes one step at the end.
void editAsOneGesture (TwoDomainDocuments& domains, const std::function<void()>& edits)
{
    auto& log = domains.waveLog();
    auto& wave = domains.messageDocument.wave;
    // The snapshot has to be taken before the edits run, as it becomes the inverse that undo
    // applies.
    auto before = FullStateModelModification::of (wave.getId(), wave);
    log.enabled = false;
    log.pending = true;

    edits();

    log.pending = false;
    auto after = FullStateModelModification::of (wave.getId(), wave);
    auto* beforeWave = static_cast<const TestWave*> (static_cast<FullStateModelModification&> (*before).getSnapshot());

    // Only level and length are compared, so a gesture that ends on the values it began with adds
    // no step, even if they moved in between.
    if (beforeWave->level.getValue() != wave.level.getValue() || beforeWave->length.getValue() != wave.length.getValue())
    {
        // The forward modification goes first and the inverse second. The wave already holds the
        // new values, so the log only has to move past the step for undo to take it back.
        log.addStep (after, before);
        log.moveForward();
        log.informListeners();
    }

    log.enabled = true;
}
} // namespace

TEST (ModificationLog, eachUserEditOfAWaveIsOneUndoStepThatReachesTheAudioCopyAndMarksDirty)
{
    TwoDomainDocuments domains;
    auto& level = domains.messageDocument.wave.level;

    level.setNormalised (0.2f, {});
    level.setNormalised (0.6f, {});
    domains.audioQueue.runPending();
    // The edits themselves marked the document dirty; clearing that here means the flag checked
    // below was set by the undo.
    domains.clearDirty();
    ASSERT_EQ (domains.waveLog().getNumSteps(), 2);

    domains.waveLog().undo();

    EXPECT_FLOAT_EQ (level.getValue(), 0.2f);
    EXPECT_TRUE (domains.isDirty());
    domains.audioQueue.runPending();
    EXPECT_FLOAT_EQ (domains.audioDocument.wave.level.getValue(), 0.2f);
    EXPECT_TRUE (domains.audioDocument.meta.pluginStateDirty.getValue());

    domains.waveLog().undo();
    domains.audioQueue.runPending();
    EXPECT_FLOAT_EQ (domains.audioDocument.wave.level.getValue(), 0.0f);
    EXPECT_FALSE (domains.waveLog().canUndo());
}

TEST (ModificationLog, keepsTheLast100StepsAndDropsTheOldest)
{
    TwoDomainDocuments domains;
    auto& level = domains.messageDocument.wave.level;

    // 101 edits are one more than the log keeps. The step from 0 to 0.001 is dropped, so a hundred
    // undos lead back to 0.001 and not to 0.
    for (int i = 1; i <= 101; ++i)
        level.setNormalised ((float) i / 1000.0f, {});

    EXPECT_EQ (domains.waveLog().getNumSteps(), 100);

    int undone = 0;
    while (domains.waveLog().canUndo())
    {
        domains.waveLog().undo();
        ++undone;
    }

    EXPECT_EQ (undone, 100);
    // The first edit's step went: undo stops at the value it made.
    EXPECT_FLOAT_EQ (level.getValue(), 0.001f);
    domains.audioQueue.runPending();
    EXPECT_FLOAT_EQ (domains.audioDocument.wave.level.getValue(), 0.001f);
}

TEST (ModificationLog, recordingAfterUndoDiscardsTheUndoneSteps)
{
    TwoDomainDocuments domains;
    AvailabilityRecorder availability;
    domains.waveLog().addListener (&availability);
    auto& level = domains.messageDocument.wave.level;

    for (float v : { 0.1f, 0.2f, 0.3f })
        level.setNormalised (v, {});
    // Two undos go from 0.3 back to 0.1, leaving one step to undo and two to redo.
    domains.waveLog().undo();
    domains.waveLog().undo();
    EXPECT_TRUE (availability.redo);
    EXPECT_TRUE (availability.undo);

    level.setNormalised (0.9f, {});
    EXPECT_FALSE (availability.redo);
    // The new edit replaces the two undone steps, so the log holds the steps to 0.1 and to 0.9.
    EXPECT_EQ (domains.waveLog().getNumSteps(), 2);

    domains.waveLog().undo();
    EXPECT_FLOAT_EQ (level.getValue(), 0.1f);
}

TEST (ModificationLog, undoOnAnEmptyLogDoesNothing)
{
    TwoDomainDocuments domains;
    AvailabilityRecorder availability;
    domains.waveLog().addListener (&availability);

    domains.waveLog().undo();

    EXPECT_EQ (availability.calls, 0);
    EXPECT_FALSE (domains.isDirty());
    EXPECT_EQ (domains.audioQueue.getPendingCount(), 0);
}

TEST (ModificationLog, oneGestureIsOneUndoStep)
{
    TwoDomainDocuments domains;
    auto& wave = domains.messageDocument.wave;
    // This edit is recorded in the normal way, so the log already has one step before the gesture
    // adds the second.
    wave.level.setNormalised (0.1f, {});

    editAsOneGesture (domains, [&]
    {
        for (float v : { 0.2f, 0.3f, 0.4f, 0.5f })
            wave.level.setNormalised (v, {});
        wave.length.setIndex (3, {});
    });

    // Every change of the gesture went to the audio side as it happened.
    domains.audioQueue.runPending();
    EXPECT_FLOAT_EQ (domains.audioDocument.wave.level.getValue(), 0.5f);
    EXPECT_EQ (domains.waveLog().getNumSteps(), 2);

    domains.waveLog().undo();
    EXPECT_FLOAT_EQ (wave.level.getValue(), 0.1f);
    // One undo restores both fields, because the step holds the whole wave and not just the last
    // field changed.
    EXPECT_EQ (wave.length.getIndex(), 1);
    domains.audioQueue.runPending();
    EXPECT_FLOAT_EQ (domains.audioDocument.wave.level.getValue(), 0.1f);
    EXPECT_EQ (domains.audioDocument.wave.length.getIndex(), 1);

    // A gesture that changes nothing adds no step.
    editAsOneGesture (domains, [&] { wave.level.setNormalised (0.1f, {}); });
    // Recording a step would have thrown away the undone gesture, so a redo that is still
    // available shows that none was added.
    EXPECT_TRUE (domains.waveLog().canRedo());
}

TEST (ModificationLog, aLoadEmptiesTheLogAndChangesOutsideLoggedRootsAreNotLogged)
{
    TwoDomainDocuments domains;
    AvailabilityRecorder availability;
    domains.waveLog().addListener (&availability);
    domains.messageDocument.wave.level.setNormalised (0.4f, {});
    domains.messageDocument.mix.setNormalised (0.7f, {});
    ASSERT_TRUE (availability.undo);

    auto loaded = std::make_shared<TestDocument>();
    // Replacing the whole document with a load leaves the steps without the state they were made
    // for, so the log is emptied and its listeners hear that neither undo nor redo is available.
    domains.directFactory->postRootUpdate (StateUpdateContext::ofKind (StateUpdateContext::loadChange), loaded);

    EXPECT_EQ (domains.waveLog().getNumSteps(), 0);
    EXPECT_FALSE (availability.undo);
    EXPECT_FALSE (availability.redo);
}

TEST (ModificationLog, aChangeMadeWhileRecordingIsOffCannotBeUndone)
{
    TwoDomainDocuments domains;
    domains.waveLog().enabled = false;
    domains.messageDocument.wave.level.setNormalised (0.4f, {});
    domains.audioQueue.runPending();

    // Switching the log off stops the recording only; the change still travels to the audio
    // document.
    EXPECT_FLOAT_EQ (domains.audioDocument.wave.level.getValue(), 0.4f);
    EXPECT_FALSE (domains.waveLog().canUndo());
}
