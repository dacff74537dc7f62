/*
 * Follows events between two linked domains and counts how often each side hears them. A post to
 * the direct factory runs at once on the audio side, while the other factories queue theirs until
 * the test calls runPending(). Because the links go both ways, the main rule checked is that a
 * forwarded event is not sent back.
 */
#include "framework/events/CollectingEventFactory.h"
#include "framework/events/EventDispatcher.h"
#include "framework/tasks/ImmediateTaskQueue.h"
#include "support/EventCounter.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The two event domains as the product sets them up: the audio factory and
// its direct twin on the "audio" and "iaudio" queues, the instance factory on
// "ui", the audio and instance factories linked both ways.
struct TwoDomains : ::testing::Test
{
    EventDispatcher audioDispatcher, messageDispatcher;
    EventCounter audioSide, messageSide;
    // Declared before uiQueue, which only borrows it, so the queue is destroyed first and can
    // still detach it.
    CollectingEventFactory instanceFactory { messageDispatcher };
    TaskQueue uiQueue { 16, "ui" };
    TaskQueue audioQueue { 16, "audio" };
    // Declared after audioQueue, so the direct factory goes before the primary factory it points
    // to.
    ImmediateTaskQueue immediateAudio { 2, "iaudio" };
    EventFactory* audioFactory = nullptr;
    EventFactory* directAudioFactory = nullptr;

    void SetUp() override
    {
        // The raw pointers are taken before the moves; from then on the queues own both factories.
        auto factory = std::make_unique<EventFactory> (audioDispatcher);
        auto direct = std::make_unique<EventFactory> (audioDispatcher, factory.get());
        audioFactory = factory.get();
        directAudioFactory = direct.get();
        audioQueue.addTaskFactory (std::move (factory));
        immediateAudio.addTaskFactory (std::move (direct));
        uiQueue.attachTaskFactory (instanceFactory);

        // A link works in one direction, so two calls are needed.
        LinkableTaskFactory::link (*audioFactory, instanceFactory);
        LinkableTaskFactory::link (instanceFactory, *audioFactory);

        audioDispatcher.addListener (&audioSide, 4);
        messageDispatcher.addListener (&messageSide, 4);
    }

    // The second audio pass runs what the ui pass put on the audio queue. It would also expose an
    // event that had bounced back, as audioSide would then count 2.
    void runBothQueues()
    {
        audioQueue.runPending();
        uiQueue.runPending();
        audioQueue.runPending();
    }
};
} // namespace

TEST_F (TwoDomains, factoryNamesShowQueueTypeAndPrimary)
{
    EXPECT_EQ (directAudioFactory->getFactoryName(), "iaudio:EventFactory(audio:EventFactory)");
    EXPECT_EQ (instanceFactory.getFactoryName(), "ui:CollectingEventFactory");
}

TEST_F (TwoDomains, aDirectEventRunsAtOnceThenOnceOnTheOtherSideAndNeverComesBack)
{
    directAudioFactory->post (ActionEvent (4));
    // Checked before any queue has run, so the post itself must have delivered the event.
    EXPECT_EQ (audioSide.count, 1);
    EXPECT_EQ (messageSide.count, 0);

    runBothQueues();
    EXPECT_EQ (audioSide.count, 1);
    EXPECT_EQ (messageSide.count, 1);
    EXPECT_EQ (uiQueue.getPendingCount(), 0);
    EXPECT_EQ (audioQueue.getPendingCount(), 0);
}

TEST_F (TwoDomains, anEventPostedOnTheMessageSideReachesTheAudioSideOnce)
{
    instanceFactory.post (ActionEvent (4));
    uiQueue.runPending();
    EXPECT_EQ (messageSide.count, 1);
    EXPECT_EQ (audioSide.count, 0);

    runBothQueues();
    EXPECT_EQ (audioSide.count, 1);
    EXPECT_EQ (messageSide.count, 1);
}

TEST_F (TwoDomains, afterUnlinkNothingIsForwarded)
{
    LinkableTaskFactory::unlink (instanceFactory);
    // Unlinking names only the instance factory, yet both directions must be gone from its partner
    // too.
    EXPECT_EQ (audioFactory->getNumOutgoingLinks(), 0u);
    EXPECT_EQ (audioFactory->getNumIncomingLinks(), 0u);

    directAudioFactory->post (ActionEvent (4));
    instanceFactory.post (ActionEvent (4));
    runBothQueues();
    // Each side was posted to once, so a count of 1 is its own event and 2 would mean forwarding.
    EXPECT_EQ (audioSide.count, 1);
    EXPECT_EQ (messageSide.count, 1);
}

TEST_F (TwoDomains, aFactoryThatGoesTakesItsLinksWithIt)
{
    {
        EventDispatcher otherDispatcher;
        EventFactory other (otherDispatcher);
        LinkableTaskFactory::link (*audioFactory, other);
        LinkableTaskFactory::link (other, *audioFactory);
        // One link to the instance factory and one to the local factory; the latter must vanish in
        // both directions when the scope ends.
        EXPECT_EQ (audioFactory->getNumOutgoingLinks(), 2u);
    }
    EXPECT_EQ (audioFactory->getNumOutgoingLinks(), 1u);
    EXPECT_EQ (audioFactory->getNumIncomingLinks(), 1u);

    directAudioFactory->post (ActionEvent (4));
    runBothQueues();
    EXPECT_EQ (messageSide.count, 1);
}
