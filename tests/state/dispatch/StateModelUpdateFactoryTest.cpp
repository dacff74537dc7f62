/*
 * Checks how updates posted through the factories are ordered against a load, which replaces the
 * whole document and moves on a generation number kept for each side. Changes posted under an
 * older generation are dropped when their queue runs, unless they are forced or the load's filter
 * lets them through. The tests make a change, post a load before or after it, then run the queues
 * by hand in a chosen order and compare both copies. Two tests also count allocations on the audio
 * side, and one of them counts locks. Host values take a path of their own, which the pending
 * count of the queue does not show.
 */
#include "state/PropagationTestDocument.h"
#include "state/StateTestModels.h"

#include "state/modify/SimpleStateModelModification.h"
#include "support/AudioThreadGuard.h"

#include <gtest/gtest.h>

namespace
{
constexpr auto loadKind = StateUpdateContext::loadChange;

// A whole new document to load, its mix set to `mix`.
std::shared_ptr<const StateModel> documentWithMix (float mix)
{
    // Stands apart from both copies, so setting its mix posts nothing; the other members keep
    // their defaults, which a load then brings along.
    auto document = std::make_shared<TestDocument>();
    document->mix.setNormalised (mix, {});
    return document;
}

// Notes the value and the kind at each call, so that entry n of both vectors belongs to the same
// change.
struct ValueRecorder : public AbstractBroadcaster<StateModelListener>::Listener
{
    std::vector<float> values;
    std::vector<int> kinds;

    void stateChanged (const StateUpdateContext& context, StateModel& model) override
    {
        // The cast is unchecked, so this recorder may only be attached to a FloatState.
        values.push_back (static_cast<FloatState&> (model).getValue());
        kinds.push_back (context.changeKind);
    }
};
} // namespace

TEST (StateModelUpdateFactory, aLoadReplacesTheMessageCopyAtOnceAndTheAudioCopyOnceAtTheNextRun)
{
    TwoDomainDocuments domains;
    KindRecorder audioRoot, messageRoot;
    domains.audioDocument.addListener (&audioRoot);
    domains.messageDocument.addListener (&messageRoot);

    domains.directFactory->postRootUpdate (StateUpdateContext::ofKind (loadKind), documentWithMix (0.25f));
    EXPECT_FLOAT_EQ (domains.messageDocument.mix.getValue(), 0.25f);
    EXPECT_EQ (domains.messageContext.generation, 1);
    // The load is already in the message copy, but the audio copy keeps its old value until its
    // queue runs.
    EXPECT_FLOAT_EQ (domains.audioDocument.mix.getValue(), 0.5f);

    // One run would be enough for the load itself. The further rounds give a load that was sent
    // back the chance to show up as a second entry in the recorded kinds.
    for (int i = 0; i < 3; ++i)
    {
        domains.audioQueue.runPending();
        domains.messageQueue.runPending();
    }

    EXPECT_FLOAT_EQ (domains.audioDocument.mix.getValue(), 0.25f);
    EXPECT_EQ (domains.audioContext.generation, 1);
    EXPECT_EQ (audioRoot.kinds, (std::vector<int> { loadKind }));
    EXPECT_EQ (messageRoot.kinds, (std::vector<int> { loadKind }));
    EXPECT_FALSE (domains.isDirty());
}

TEST (StateModelUpdateFactory, aStaleAudioChangeIsDroppedAfterALoadUnlessForced)
{
    TwoDomainDocuments domains;

    // Made on the audio side before the load, run on the message side after it.
    domains.audioDocument.mix.getSimpleModifier().set (0.1f, {});
    // Posted like the change above, before the load, but with the forceApply flag. It is the one
    // that must survive, and the payload 1 turns the switch on.
    domains.messageFactory->postSimpleModificationUpdate (contextOfKind (StateUpdateContext::audioChange, StateUpdateContext::forceApply),
                                                          ModificationPayload (1), domains.messageDocument.on.getId(), *domains.audioFactory);
    domains.messageFactory->postModificationUpdate (contextOfKind (StateUpdateContext::audioChange),
                                                    std::make_shared<SimpleStateModelModification<juce::String>> (domains.messageDocument.name.getId(), "Old"),
                                                    *domains.audioFactory);
    // An inform carries no value, so whether it was dropped can only be seen from the listener
    // attached below.
    domains.messageFactory->postInform (contextOfKind (StateUpdateContext::audioChange), domains.messageDocument.wave.level.getId(),
                                        *domains.audioFactory);
    KindRecorder levelListener;
    domains.messageDocument.wave.level.addListener (&levelListener);

    // The load changes the message copy directly and so overtakes the four updates still waiting
    // in its queue, which are then older than the document they meet.
    domains.directFactory->postRootUpdate (StateUpdateContext::ofKind (loadKind), documentWithMix (0.25f));
    domains.messageQueue.runPending();

    EXPECT_FLOAT_EQ (domains.messageDocument.mix.getValue(), 0.25f);
    EXPECT_TRUE (domains.messageDocument.on.getValue());
    EXPECT_EQ (domains.messageDocument.name.getValue(), "");
    // The single entry is the load's own notification; an inform that had run would have added an
    // audioChange.
    EXPECT_EQ (levelListener.kinds, (std::vector<int> { loadKind }));
}

TEST (StateModelUpdateFactory, userEditsKeepTheirOrderAroundALoad)
{
    TwoDomainDocuments domains;
    ValueRecorder audioMix;
    domains.audioDocument.mix.addListener (&audioMix);

    domains.messageDocument.mix.setNormalised (0.9f, {});
    domains.directFactory->postRootUpdate (StateUpdateContext::ofKind (loadKind), documentWithMix (0.25f));
    domains.messageDocument.mix.setNormalised (0.7f, {});
    domains.audioQueue.runPending();

    // The edit made before the load is not stale on this side: it runs first, while the audio copy
    // has yet to take the load. The load then sets 0.25 and the later edit 0.7, so one run yields
    // all three values in the order they were posted.
    EXPECT_EQ (audioMix.values, (std::vector<float> { 0.9f, 0.25f, 0.7f }));
    EXPECT_EQ (audioMix.kinds, (std::vector<int> { StateUpdateContext::messageChange, loadKind, StateUpdateContext::messageChange }));
}

// The filter is handed over with the load and asked when an older change comes up. True means
// drop, and having no filter has the same effect.
TEST (StateModelUpdateFactory, theStaleFilterOfTheLastLoadDecidesOnOlderSimpleChanges)
{
    struct Case
    {
        const char* what;
        StateModelUpdateFactory::StaleFilter filter;
        bool applied;
    };

    // The starting values fail all three checks at the end, so those checks also prove that the
    // filter was called.
    int32_t seenReceiver = -1, seenTask = -1, seenModel = -1;
    const Case cases[] = {
        { "no filter drops", {}, false },
        { "a filter answering true drops", [] (int32_t, int32_t, int32_t) { return true; }, false },
        { "a filter answering false lets through", [&] (int32_t receiver, int32_t task, int32_t model)
          {
              seenReceiver = receiver;
              seenTask = task;
              seenModel = model;
              return false;
          }, true },
    };

    for (const auto& c : cases)
    {
        TwoDomainDocuments domains;
        // Posted before the load, so it is the older change on which the filter has to decide.
        domains.messageFactory->postSimpleModificationUpdate (contextOfKind (StateUpdateContext::audioChange), ModificationPayload (1),
                                                              domains.messageDocument.on.getId(), *domains.audioFactory);
        domains.directFactory->postRootUpdate (StateUpdateContext::ofKind (loadKind), documentWithMix (0.25f), {}, c.filter);
        domains.messageQueue.runPending();
        EXPECT_EQ (domains.messageDocument.on.getValue(), c.applied) << c.what;
    }

    EXPECT_EQ (seenReceiver, 1);
    EXPECT_EQ (seenTask, 0);
    EXPECT_GT (seenModel, 0);
}

TEST (StateModelUpdateFactory, anOlderRootUpdateIsDropped)
{
    TwoDomainDocuments domains (false);
    // The update is posted while the generation is 5 and run when it is 7. The gap of two keeps it
    // older even if posting were to count one up.
    domains.messageContext.generation = 5;
    domains.messageFactory->postRootUpdate (StateUpdateContext::ofKind (loadKind), documentWithMix (0.25f));
    domains.messageContext.generation = 7;
    domains.messageQueue.runPending();

    EXPECT_FLOAT_EQ (domains.messageDocument.mix.getValue(), 0.5f);
    // A dropped update must not set the generation back either, or changes older than 7 would be
    // accepted again.
    EXPECT_EQ (domains.messageContext.generation, 7);
}

TEST (StateModelUpdateFactory, theAudioSidePostsWithoutAllocatingWhileThePoolsLast)
{
    // Without a working counter the expectation below would prove nothing, so the test is skipped
    // rather than passed.
    if (! AudioThreadGuard::isAvailable())
        GTEST_SKIP() << "allocation counting is off under sanitizers";

    TwoDomainDocuments domains;
    auto& level = domains.audioDocument.wave.level;
    auto& on = domains.audioDocument.on;

    // Opened only after the documents exist, since building them allocates. The message queue is
    // not run inside the loop, so the 20 changes must get by on what was set aside beforehand.
    AudioThreadGuard::Scope scope;
    for (int i = 0; i < 10; ++i)
    {
        level.getSimpleModifier().set (0.01f * (float) (i + 1), {});
        on.getSimpleModifier().set (i % 2 == 0, StateUpdateContext::ofKind (StateUpdateContext::hostChange));
    }
    EXPECT_EQ (scope.counts().allocations, 0);
}

TEST (StateModelUpdateFactory, hostValuesReachTheMessageCopyLatestFirstWithoutLockingTheAudioSide)
{
    TwoDomainDocuments domains;
    auto& audioMix = domains.audioDocument.mix;
    const auto host = StateUpdateContext::ofKind (StateUpdateContext::hostChange);

    ValueRecorder messageMix;
    domains.messageDocument.mix.addListener (&messageMix);

    {
        // The counting stops at the end of this block, before the message side runs and the
        // recorder's vectors grow.
        AudioThreadGuard::Scope scope;
        for (int i = 1; i <= 100; ++i)
        {
            audioMix.getSimpleModifier().set (0.004f * (float) i, host);
            domains.audioDocument.on.getSimpleModifier().set (i % 2 == 1, host);
        }
        EXPECT_EQ (scope.counts().allocations, 0);
        EXPECT_EQ (scope.counts().locks, 0);
    }
    // The 200 host changes wait outside the queue, so a count of 0 does not mean that runPending
    // has nothing to deliver.
    EXPECT_EQ (domains.messageQueue.getPendingCount(), 0);

    domains.messageQueue.runPending();
    // Only the latest value arrives: 0.004 * 100 = 0.4 for the mix, and false for the switch
    // because 100 is even.
    EXPECT_FLOAT_EQ (domains.messageDocument.mix.getValue(), 0.4f);
    EXPECT_FALSE (domains.messageDocument.on.getValue());
    // The 100 changes of the mix have become one notification.
    EXPECT_EQ (messageMix.kinds, (std::vector<int> { StateUpdateContext::hostChange }));

    // A host value made before a load is dropped after it, as its task was.
    audioMix.getSimpleModifier().set (0.9f, host);
    domains.directFactory->postRootUpdate (StateUpdateContext::ofKind (loadKind), documentWithMix (0.25f));
    domains.messageQueue.runPending();
    EXPECT_FLOAT_EQ (domains.messageDocument.mix.getValue(), 0.25f);
    domains.messageDocument.mix.removeListener (&messageMix);
}

TEST (StateModelUpdateFactory, aHostValueMadeAfterALoadTheMessageCopyHasStillToTakeIsKept)
{
    // A load that reaches the audio copy first (a restore off the message
    // thread), then a host value on the audio side: on the message side the
    // value, drained before the queued load, must wait for it, not be lost.
    TwoDomainDocuments domains;
    const auto host = StateUpdateContext::ofKind (StateUpdateContext::hostChange);

    domains.audioFactory->postRootUpdate (StateUpdateContext::ofKind (loadKind), documentWithMix (0.25f));
    domains.audioQueue.runPending();
    // The audio side has taken the load by now and the message side has not, so this value belongs
    // to a newer generation than the one the message copy is in.
    domains.audioDocument.mix.getSimpleModifier().set (0.75f, host);
    EXPECT_FLOAT_EQ (domains.audioDocument.mix.getValue(), 0.75f);

    domains.messageQueue.runPending();
    EXPECT_FLOAT_EQ (domains.messageDocument.mix.getValue(), 0.75f);
    EXPECT_EQ (domains.messageContext.generation, domains.audioContext.generation);

    // One made before a load still gives way to it.
    domains.audioDocument.mix.getSimpleModifier().set (0.5f, host);
    // The order is reversed here: the value 0.5 is made first and the load posted after it, so
    // both copies must end at 0.125.
    domains.audioFactory->postRootUpdate (StateUpdateContext::ofKind (loadKind), documentWithMix (0.125f));
    domains.messageQueue.runPending();
    domains.audioQueue.runPending();
    // A second run, so that anything the audio side posted while taking the load has arrived
    // before the copies are compared.
    domains.messageQueue.runPending();
    EXPECT_FLOAT_EQ (domains.audioDocument.mix.getValue(), 0.125f);
    EXPECT_FLOAT_EQ (domains.messageDocument.mix.getValue(), 0.125f);
}
