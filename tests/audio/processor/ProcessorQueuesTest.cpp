/*
 * Checks that releasing and preparing the processor is announced on both the audio and the message
 * side, but not at the same moment. Listeners count the events on each side's dispatcher; the
 * audio side has them when the calls return, while the message side gets them later, when the
 * timer runs its queue.
 */
#include "audio/processor/AudioProcessor.h"
#include "framework/events/AbstractEventDispatcher.h"
#include "framework/tasks/TaskQueue.h"
#include "support/EventCounter.h"
#include "support/TemporaryConfigHome.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Exposes the framework's part of prepareToPlay.
class Processor : public AudioProcessor
{
public:
    using AudioProcessorBase::prepareFramework;
};
} // namespace

TEST (ProcessorQueues, releaseAndPrepareReachBothSidesAndTheTimerRunsTheQueues)
{
    // Created before the processor so that it is in place when the processor is constructed, and
    // destroyed after it.
    TemporaryConfigHome configHome;
    Processor processor;
    ASSERT_NE (processor.getAudioQueue(), nullptr);
    ASSERT_NE (processor.getMessageQueue(), nullptr);
    ASSERT_NE (processor.getDirectEventFactory(), nullptr);
    ASSERT_NE (processor.getPreferences(), nullptr);
    ASSERT_NE (processor.getHostInfo(), nullptr);
    ASSERT_NE (processor.getUpdateCheck(), nullptr);

    auto& registry = processor.getProductFactory();
    EventCounter audioReleased, audioPrepared, messageReleased, messagePrepared;
    // Event 3 is the one counted for releaseResources() and event 4 the one for
    // prepareFramework(), on either dispatcher.
    registry.getService<AbstractEventDispatcher> (ServiceDomain::audio)->addListener (&audioReleased, 3);
    registry.getService<AbstractEventDispatcher> (ServiceDomain::audio)->addListener (&audioPrepared, 4);
    registry.getService<AbstractEventDispatcher> (ServiceDomain::message)->addListener (&messageReleased, 3);
    registry.getService<AbstractEventDispatcher> (ServiceDomain::message)->addListener (&messagePrepared, 4);

    processor.releaseResources();
    processor.prepareFramework();
    EXPECT_EQ (audioReleased.count, 1);
    EXPECT_EQ (audioPrepared.count, 1);
    // The message side must not be called directly from here; its event is still waiting in the
    // queue.
    EXPECT_EQ (messageReleased.count, 0);

    // The 50 ms timer runs the message queue.
    for (int i = 0; i < 100 && messagePrepared.count == 0; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (messageReleased.count, 1);
    EXPECT_EQ (messagePrepared.count, 1);
    // Running the message queue must not deliver the event to the audio side a second time.
    EXPECT_EQ (audioReleased.count, 1);
}
