/*
 * Checks how a change made in one of two copies of a document, one for the audio side and one for
 * the message side, reaches the other. A change applies to its own copy at once and arrives in the
 * other when that side's queue is run, which the tests do by hand to examine the state in between.
 * Some audio-side changes also leave a pending echo, cleared by an acknowledgement that comes back
 * through the audio queue, or by a load. The order of the runPending calls is therefore part of a
 * scenario. Only the last test runs the audio queue on a second thread.
 */
#include "state/PropagationTestDocument.h"
#include "state/StateTestModels.h"

#include <gtest/gtest.h>

namespace
{
constexpr auto audioKind = StateUpdateContext::audioChange;
constexpr auto userKind = StateUpdateContext::messageChange;
constexpr auto hostKind = StateUpdateContext::hostChange;
} // namespace

TEST (ModificationDispatcher, attachingNumbersBothCopiesAlikeAndSetsTheZoneKinds)
{
    TwoDomainDocuments domains;
    auto& audio = domains.audioEnvironment.getTargetProvider();
    auto& message = domains.messageEnvironment.getTargetProvider();

    ASSERT_EQ (audio.size(), message.size());
    EXPECT_EQ (domains.audioDocument.getId(), 0);
    // Equal ids are what lets a change recorded against a node of one copy find its counterpart in
    // the other, so both documents must be numbered in the same order.
    EXPECT_EQ (domains.audioDocument.wave.level.getId(), domains.messageDocument.wave.level.getId());
    EXPECT_EQ (domains.audioDocument.wave.level.getDefaultChangeKind(), audioKind);
    EXPECT_EQ (domains.messageDocument.wave.level.getDefaultChangeKind(), userKind);
    EXPECT_EQ (domains.messageDocument.mix.getModifier()->getZoneContext().getZone(), ZoneContext::messageZone);
    // The addresses are compared, not the contents: the direct modifier has to refer to the
    // dispatcher's own zone context, not to an equal one.
    EXPECT_EQ (&domains.audioDocument.mix.getDirectModifier().getZoneContext(), &domains.audioDispatcher->getZoneContext());
}

TEST (ModificationDispatcher, aUserEditReachesTheAudioCopyAfterOneQueueRunAndNeverComesBack)
{
    TwoDomainDocuments domains;
    KindRecorder messageListener, audioListener;
    domains.messageDocument.mix.addListener (&messageListener);
    domains.audioDocument.mix.addListener (&audioListener);

    domains.messageDocument.mix.setNormalised (0.8f, {});

    EXPECT_FLOAT_EQ (domains.messageDocument.mix.getValue(), 0.8f);
    // The audio copy still has its starting value, because the edit only waits in the audio queue
    // so far.
    EXPECT_FLOAT_EQ (domains.audioDocument.mix.getValue(), 0.5f);
    EXPECT_EQ (messageListener.kinds, (std::vector<int> { userKind }));

    domains.audioQueue.runPending();
    EXPECT_FLOAT_EQ (domains.audioDocument.mix.getValue(), 0.8f);
    // The kind travels with the edit. The audio copy reports it as a user edit although its own
    // default kind is the audio one.
    EXPECT_EQ (audioListener.kinds, (std::vector<int> { userKind }));

    // Nothing was sent back: the message side hears the edit once.
    EXPECT_EQ (domains.messageQueue.getPendingCount(), 0);
    // Running both queues once more would bring out an edit that had been sent back, as a second
    // call to one of the listeners.
    domains.messageQueue.runPending();
    domains.audioQueue.runPending();
    EXPECT_EQ (messageListener.calls(), 1);
    EXPECT_EQ (audioListener.calls(), 1);
}

TEST (ModificationDispatcher, textAndWholeNodeEditsTravelAsRecordedModifications)
{
    TwoDomainDocuments domains;

    domains.messageDocument.name.getSimpleModifier().set ("Kick", {});
    // This wave belongs to neither document, so setting it up posts nothing; only the assignFrom
    // below makes a change that has to travel.
    TestWave replacement;
    replacement.level.setNormalised (0.25f, {});
    replacement.length.setIndex (2, {});
    domains.messageDocument.wave.getModifier()->assignFrom (replacement, {});
    domains.audioQueue.runPending();

    EXPECT_EQ (domains.audioDocument.name.getValue(), "Kick");
    EXPECT_FLOAT_EQ (domains.audioDocument.wave.level.getValue(), 0.25f);
    EXPECT_EQ (domains.audioDocument.wave.length.getIndex(), 2);

    // Only the used modifications come back, to be freed here; no change does.
    domains.messageQueue.runPending();
    EXPECT_EQ (domains.audioQueue.getPendingCount(), 0);
    EXPECT_EQ (domains.messageDocument.name.getValue(), "Kick");
}

TEST (ModificationDispatcher, anAudioSideChangeReachesTheMessageCopyAndIsAcknowledged)
{
    TwoDomainDocuments domains;
    auto& audioLevel = domains.audioDocument.wave.level;
    // Read here rather than written as a number, so that the check for the dropped edit holds
    // whatever index the wave starts with.
    const auto lengthBefore = domains.audioDocument.wave.length.getIndex();

    audioLevel.getSimpleModifier().set (0.3f, {});
    EXPECT_FLOAT_EQ (audioLevel.getValue(), 0.3f);
    // The count goes up when the change is made, before any queue has run, so there is no gap in
    // which a user edit could slip past it.
    EXPECT_EQ (domains.pendingEchoesOf (audioLevel), 1);

    // While the echo is pending, a user edit of the same wave is dropped on
    // the audio side: the message copy is about to get the audio value.
    domains.messageDocument.wave.length.setIndex (3, {});
    // The audio queue has to run before the message queue here. The other way round, the message
    // side would already have acknowledged the change and the edit would no longer meet a pending
    // echo. The edit is of length while the echo came from level, so the block covers the wave as
    // a whole.
    domains.audioQueue.runPending();
    EXPECT_EQ (domains.audioDocument.wave.length.getIndex(), lengthBefore);

    domains.messageQueue.runPending();
    EXPECT_FLOAT_EQ (domains.messageDocument.wave.level.getValue(), 0.3f);

    // The acknowledgement comes back and clears the echo; nothing else does.
    domains.audioQueue.runPending();
    EXPECT_EQ (domains.pendingEchoesOf (audioLevel), 0);
    EXPECT_FLOAT_EQ (audioLevel.getValue(), 0.3f);
    EXPECT_EQ (domains.messageQueue.getPendingCount(), 0);

    domains.messageDocument.wave.length.setIndex (2, {});
    domains.audioQueue.runPending();
    // The same sort of edit that was dropped above now gets through, since the echo count is back
    // at 0.
    EXPECT_EQ (domains.audioDocument.wave.length.getIndex(), 2);
}

TEST (ModificationDispatcher, changesOutsideLoggingRootsAndHostChangesAddNoPendingEcho)
{
    TwoDomainDocuments domains;

    // A direct child of the document has no echo data.
    domains.audioDocument.on.getSimpleModifier().set (true, {});
    // The helper answers -1 for a node without echo data, which differs from 0, a node that has
    // such data but nothing pending.
    EXPECT_EQ (domains.pendingEchoesOf (domains.audioDocument.on), -1);

    domains.audioDocument.wave.level.getSimpleModifier().set (0.9f, StateUpdateContext::ofKind (hostKind));
    EXPECT_EQ (domains.pendingEchoesOf (domains.audioDocument.wave.level), 0);

    domains.messageQueue.runPending();
    EXPECT_TRUE (domains.messageDocument.on.getValue());
    EXPECT_FLOAT_EQ (domains.messageDocument.wave.level.getValue(), 0.9f);

    // Neither asked for an acknowledgement, so nothing blocks the next user edit.
    domains.messageDocument.wave.level.setNormalised (0.1f, {});
    domains.audioQueue.runPending();
    // The edit applies in the first run of the audio queue. With a pending echo it would have been
    // dropped, as the length edit in the test above is.
    EXPECT_FLOAT_EQ (domains.audioDocument.wave.level.getValue(), 0.1f);
}

TEST (ModificationDispatcher, aLoadClearsPendingEchoes)
{
    TwoDomainDocuments domains;
    domains.audioDocument.wave.level.getSimpleModifier().set (0.3f, {});
    ASSERT_EQ (domains.pendingEchoesOf (domains.audioDocument.wave.level), 1);

    // The load goes straight into the audio copy and neither queue is run, so the count falls from
    // 1 to 0 through the load itself and not through an acknowledgement.
    domains.audioDocument.wave.getDirectModifier().assignFrom (TestWave(), StateUpdateContext::ofKind (StateUpdateContext::loadChange));
    EXPECT_EQ (domains.pendingEchoesOf (domains.audioDocument.wave.level), 0);
}

TEST (ModificationDispatcher, theDirtyFlagFollowsWhatChanged)
{
    // One way to change the documents, with the dirty state expected afterwards in both copies.
    // The change runs whatever queue it needs itself.
    struct Case
    {
        const char* what;
        std::function<void (TwoDomainDocuments&)> change;
        bool marksDirty;
    };

    // The false cases cover different reasons to stay undirtied: the kind of change, a flag in its
    // context, and where the node sits. The scratch element shows that being transient is taken
    // from the member above it, and the two cases that start on the audio side run the message
    // queue, since the state is checked after the change has arrived there.
    const Case cases[] = {
        { "user edit of a leaf", [] (TwoDomainDocuments& d) { d.messageDocument.mix.setNormalised (0.9f, {}); }, true },
        { "user edit of an array element", [] (TwoDomainDocuments& d) { d.messageDocument.phases.getElement (3)->setNormalised (0.2f, {}); }, true },
        { "user edit in a wave", [] (TwoDomainDocuments& d) { d.messageDocument.wave.length.setIndex (2, {}); }, true },
        { "audio-side change arriving", [] (TwoDomainDocuments& d) { d.audioDocument.mix.getSimpleModifier().set (0.1f, {}); d.messageQueue.runPending(); }, true },
        { "load", [] (TwoDomainDocuments& d) { d.messageDocument.mix.getSimpleModifier().set (0.9f, contextOfKind (StateUpdateContext::loadChange)); }, false },
        { "no-dirty flag", [] (TwoDomainDocuments& d) { d.messageDocument.mix.getSimpleModifier().set (0.9f, contextOfKind (userKind, StateUpdateContext::noDirty)); }, false },
        { "element below a transient member", [] (TwoDomainDocuments& d) { d.messageDocument.scratch.getElement (1)->setNormalised (0.7f, {}); }, false },
        { "the dirty flag's own sibling, the disposer", [] (TwoDomainDocuments& d) {
              d.audioDocument.meta.disposer.dispose (new ProbedData (1, nullptr));
              d.messageQueue.runPending(); }, false },
    };

    for (const auto& c : cases)
    {
        // A fresh pair for each case, so that a flag set by one cannot make the next one look
        // dirty.
        TwoDomainDocuments domains;
        c.change (domains);
        EXPECT_EQ (domains.isDirty(), c.marksDirty) << c.what;

        // The audio copy learns it too.
        domains.audioQueue.runPending();
        EXPECT_EQ (domains.audioDocument.meta.pluginStateDirty.getValue(), c.marksDirty) << c.what;
    }
}

TEST (ModificationDispatcher, anAlreadyDirtyDocumentPostsNoFurtherDirtyUpdates)
{
    TwoDomainDocuments domains;
    domains.messageDocument.mix.setNormalised (0.9f, {});
    // Nothing is run between the edits, so the posts add up: the first edit posts itself and the
    // dirty flag, making 2, and the second posts only itself, making 3.
    EXPECT_EQ (domains.audioQueue.getPendingCount(), 2);
    domains.messageDocument.mix.setNormalised (0.8f, {});
    EXPECT_EQ (domains.audioQueue.getPendingCount(), 3);
}

TEST (ModificationDispatcher, afterShutdownChangesApplyLocallyAndPostNothing)
{
    TwoDomainDocuments domains;
    domains.shutDown();

    domains.audioDocument.wave.level.getSimpleModifier().set (0.4f, {});
    domains.messageDocument.mix.setNormalised (0.7f, {});

    EXPECT_FLOAT_EQ (domains.audioDocument.wave.level.getValue(), 0.4f);
    EXPECT_FLOAT_EQ (domains.messageDocument.mix.getValue(), 0.7f);
    EXPECT_EQ (domains.audioQueue.getPendingCount(), 0);
    EXPECT_EQ (domains.messageQueue.getPendingCount(), 0);
    // A change that is not sent must not count as pending either, because no acknowledgement would
    // ever arrive to clear it.
    EXPECT_EQ (domains.pendingEchoesOf (domains.audioDocument.wave.level), 0);
}

TEST (ModificationDispatcherThreaded, bothCopiesConvergeWhileTheAudioThreadRunsItsQueue)
{
    // Declared before the documents and so destroyed after them: the data they still hold at the
    // end keeps the probe's address.
    FreeProbe probe;
    const auto messageThread = std::this_thread::get_id();
    TwoDomainDocuments domains;
    domains.waveLog().enabled = false;
    std::atomic<bool> messageDone { false };

    std::thread audioThread ([&]
    {
        // Runs at least 2000 times and goes on until the message thread has finished, so the queue
        // is being drained for as long as edits are posted to it.
        for (int i = 0; ! messageDone.load() || i < 2000; ++i)
        {
            domains.audioQueue.runPending();
            // The two threads change different members: on and mix are set only here, wave.level
            // and wave.points only by the message thread. So there is one right final value for
            // each, whatever the timing.
            if (i % 7 == 0)
                domains.audioDocument.on.getSimpleModifier().set (i % 2 == 0, {});
            if (i % 5 == 0)
                domains.audioDocument.mix.getSimpleModifier().set ((float) (i % 100) / 100.0f, StateUpdateContext::ofKind (hostKind));
            std::this_thread::yield();
        }
    });

    for (int i = 0; i < 2000; ++i)
    {
        domains.messageDocument.wave.level.setNormalised ((float) (i % 1000) / 1000.0f, {});
        // True for i = 0, 50, ... 1950, which makes 40 probed objects in all.
        if (i % 50 == 0)
        {
            SharedDataLeaf edit (std::make_shared<ProbedData> (i, &probe));
            domains.messageDocument.wave.points.getModifier()->assignFrom (edit, {});
        }
        domains.messageQueue.runPending();
    }

    // The join has to come before the rounds below, in which this thread runs the audio queue
    // itself.
    messageDone = true;
    audioThread.join();

    // Each round delivers what the one before has posted in reply, such as used modifications and
    // acknowledgements, so that the copies are compared at rest.
    for (int i = 0; i < 3; ++i)
    {
        domains.audioQueue.runPending();
        domains.messageQueue.runPending();
    }

    EXPECT_EQ (domains.messageDocument.on.getValue(), domains.audioDocument.on.getValue());
    EXPECT_FLOAT_EQ (domains.messageDocument.mix.getValue(), domains.audioDocument.mix.getValue());
    EXPECT_FLOAT_EQ (domains.messageDocument.wave.level.getValue(), domains.audioDocument.wave.level.getValue());
    EXPECT_EQ (domains.messageDocument.wave.points.value(), domains.audioDocument.wave.points.value());
    // Each new object displaces the previous one. Of the 40 made, the last is still held by the
    // documents, which leaves 39 freed.
    EXPECT_EQ (probe.count(), 39u);
    // Had the audio thread dropped a last reference, the object would have been freed there; used
    // modifications go back to the message side to prevent that.
    EXPECT_TRUE (probe.allFreedOn (messageThread));
}
