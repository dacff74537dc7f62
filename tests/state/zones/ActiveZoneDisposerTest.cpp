/*
 * Checks when, and on which thread, objects handed to a disposer are freed. An inactive disposer
 * frees at once; an active one on the audio side passes them on, and they are freed when the
 * message queue runs. The queues are run by hand, so the probe's count before and after each run
 * shows which step did the freeing. The threaded test adds a real second thread and checks where
 * the freeing took place.
 */
#include "state/PropagationTestDocument.h"
#include "support/AudioThreadGuard.h"

#include <gtest/gtest.h>

namespace
{
// The data gets the probe's address, so each test declares its probe before whatever may hold the
// data.
std::shared_ptr<const Deletable> probed (int value, FreeProbe& probe)
{
    return std::make_shared<ProbedData> (value, &probe);
}
} // namespace

TEST (ActiveZoneDisposer, freesAtOnceWhileInactive)
{
    FreeProbe probe;
    ActiveZoneDisposer disposer;

    disposer.dispose (new ProbedData (1, &probe));
    auto shared = probed (2, probe);
    disposer.release (shared);
    disposer.dispose (nullptr);

    // release() takes the caller's pointer by reference and empties it, so the caller keeps no
    // reference. The null given to dispose() adds nothing to the count of 2.
    EXPECT_EQ (shared, nullptr);
    EXPECT_EQ (probe.count(), 2u);
}

TEST (ActiveZoneDisposer, copiesDoNotTakeTheActiveFlag)
{
    TestMeta active;
    active.disposer.setActive (true);

    TestMeta copy;
    // Assignment and clone() are both tried as ways to copy; the source must stay active through
    // both.
    copy.getDirectModifier().assignFrom (active, StateUpdateContext::ofKind (StateUpdateContext::loadChange));
    EXPECT_FALSE (copy.disposer.isActive());
    EXPECT_FALSE (static_cast<ActiveZoneDisposer&> (*active.disposer.clone()).isActive());
    EXPECT_TRUE (active.disposer.isActive());
}

TEST (ActiveZoneDisposer, anActiveAudioDisposerSendsWhatItIsGivenToTheMessageSide)
{
    FreeProbe probe;
    TwoDomainDocuments domains;
    auto& disposer = domains.audioDocument.meta.disposer;

    auto shared = probed (1, probe);
    disposer.release (shared);
    disposer.dispose (new ProbedData (2, &probe));

    EXPECT_EQ (shared, nullptr);
    // Both objects are now on their way, but none is freed before the message queue runs.
    EXPECT_EQ (probe.count(), 0u);

    // A raw object is freed once, by the side that drops the last reference.
    domains.messageQueue.runPending();
    EXPECT_EQ (probe.count(), 2u);
    // Handing objects over is no document change, and it leaves no task behind for the audio side.
    EXPECT_FALSE (domains.isDirty());
    EXPECT_EQ (domains.audioQueue.getPendingCount(), 0);
}

TEST (ActiveZoneDisposer, aRawObjectIsFreedOnceWhenNothingCarriesItAway)
{
    FreeProbe probe;
    TwoDomainDocuments domains;
    // With no remote factory there is no way to the message side, so dispose() has to free the
    // object itself, and the later queue run must not free it again.
    domains.audioDispatcher->setRemoteFactory (nullptr);

    domains.audioDocument.meta.disposer.dispose (new ProbedData (1, &probe));
    EXPECT_EQ (probe.count(), 1u);
    domains.messageQueue.runPending();
    EXPECT_EQ (probe.count(), 1u);
}

TEST (ActiveZoneDisposerThreaded, aReplacedWaveIsFreedOnTheMessageThreadNeverOnTheAudioThread)
{
    FreeProbe probe;
    StandInAudioThread audioThread;
    const auto messageThread = std::this_thread::get_id();

    {
        TwoDomainDocuments domains;

        // Start both copies from the same data, as the set-up's copy does.
        SharedDataLeaf first (probed (0, probe));
        domains.audioDocument.wave.points.getDirectModifier().assignFrom (first, {});
        domains.messageDocument.wave.points.getDirectModifier().assignFrom (first, {});
        // Drops the test's own reference; otherwise data 0 would outlive its replacement and the
        // counts below would be one short.
        first.data.reset();

        // Without undo steps nothing keeps the replaced data alive.
        domains.waveLog().enabled = false;

        for (int i = 1; i <= 20; ++i)
        {
            SharedDataLeaf edit (probed (i, probe));
            domains.messageDocument.wave.points.getModifier()->assignFrom (edit, {});
            edit.data.reset();

            audioThread.run ([&] { domains.audioQueue.runPending(); });
            EXPECT_EQ (domains.audioDocument.wave.points.value(), i);
            domains.messageQueue.runPending();

            // The audio side replaced data i - 1 and gave back the task's
            // modification; both went home, and data i - 1 was freed there.
            EXPECT_EQ (probe.count(), (size_t) i);
            EXPECT_TRUE (probe.allFreedOn (messageThread));
        }

        // Undo installs the older data again on both sides.
        domains.waveLog().enabled = true;
        // Two edits, so that undoing the second brings back 21, which the log has kept alive.
        for (int i : { 21, 22 })
        {
            SharedDataLeaf edit (probed (i, probe));
            domains.messageDocument.wave.points.getModifier()->assignFrom (edit, {});
        }
        domains.waveLog().undo();
        audioThread.run ([&] { domains.audioQueue.runPending(); });
        EXPECT_EQ (domains.audioDocument.wave.points.value(), 21);
        domains.messageQueue.runPending();

        audioThread.run ([&] { domains.shutDown(); });
    }

    // Data 0 to 22 make 23. The count is taken after the documents are gone, so whatever they or
    // the undo log still held is included.
    EXPECT_EQ (probe.count(), 23u);
    EXPECT_TRUE (probe.allFreedOn (messageThread));
}

TEST (ActiveZoneDisposer, theAudioSideHandsOverWithoutLockingAndAFullRingFallsBackToTasks)
{
    FreeProbe probe;
    TwoDomainDocuments domains;
    auto& disposer = domains.audioDocument.meta.disposer;

    // More than the hand-over ring holds: the rest travel as pooled tasks.
    std::vector<std::shared_ptr<const Deletable>> objects;
    for (int i = 0; i < 400; ++i)
        objects.push_back (probed (i, probe));

    {
        // The objects were made before the scope opened, so the counts cover release() alone.
        AudioThreadGuard::Scope scope;
        for (int i = 0; i < 200; ++i)
            disposer.release (objects[(size_t) i]);
        EXPECT_EQ (scope.counts().locks, 0);
        EXPECT_EQ (scope.counts().allocations, 0);
    }
    // Outside the scope: the path taken once the ring is full is not held to the same limits.
    for (size_t i = 200; i < objects.size(); ++i)
        disposer.release (objects[i]);
    EXPECT_EQ (probe.count(), 0u);

    domains.messageQueue.runPending();
    // release() emptied the vector's pointers, so the vector keeps none of the 400 alive.
    EXPECT_EQ (probe.count(), 400u);
    EXPECT_TRUE (probe.allFreedOn (std::this_thread::get_id()));
    EXPECT_FALSE (domains.isDirty());
}
