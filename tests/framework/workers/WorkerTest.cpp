/*
 * Runs small functions on worker threads and checks how they end: by returning, by throwing, when
 * asked to stop, or not at all. An exception becomes an event on the ui queue, which the test
 * thread runs itself, so messages are read without a race. The handler's sleep function is
 * replaced in most shutdown tests to count the waiting, to skip it or to act at an exact moment.
 */
#include "editor/update/UpdateCheck.h"
#include "framework/events/EventDispatcher.h"
#include "framework/events/EventFactory.h"
#include "framework/preferences/PreferenceKeys.h"
#include "framework/preferences/Preferences.h"
#include "framework/workers/WorkerHandler.h"
#include "platform/LinuxPreferenceStore.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace
{
class Messages : public EventResponder
{
public:
    void handleEvent (const Event& event) override { texts.add (event.getText()); }
    juce::StringArray texts;
};

// Runs a function on its thread; tells when it is destroyed.
class FunctionWorker : public Worker
{
public:
    // The work receives the worker itself so that it can poll shouldStop().
    FunctionWorker (const ServiceProvider& provider, const juce::String& name, std::function<void (FunctionWorker&)> work,
                    std::atomic<bool>* destroyedFlag = nullptr)
        : Worker (provider, name), function (std::move (work)), destroyed (destroyedFlag) {}

    ~FunctionWorker() override
    {
        // The thread must end here, before the members go, because run() is still using the
        // function object.
        stop (10000);
        if (destroyed != nullptr)
            *destroyed = true;
    }

    void run() override { function (*this); }

    using Worker::shouldStop;

private:
    std::function<void (FunctionWorker&)> function;
    std::atomic<bool>* destroyed;
};

// Polls every 2 ms and returns false once the timeout has passed. Only the requested sleeps are
// counted, so the real wait can be longer.
bool waitUntil (const std::function<bool()>& condition, int timeoutMs = 10000)
{
    for (int waited = 0; ! condition(); waited += 2)
    {
        if (waited > timeoutMs)
            return false;
        juce::Thread::sleep (2);
    }
    return true;
}

// The instance domain's pieces a worker relies on.
struct WorkerThreaded : ::testing::Test
{
    ServiceProvider registry;
    EventDispatcher dispatcher;
    // Owned by the queue after SetUp(); the registry only holds the pointer.
    EventFactory* eventFactory = nullptr;
    TaskQueue queue { 8, "ui" };
    WorkerHandler* handler = nullptr;
    Messages messages;

    void SetUp() override
    {
        auto factory = std::make_unique<EventFactory> (dispatcher);
        eventFactory = factory.get();
        // Registered before the handler and the workers are built, as they are given this
        // registry.
        registry.fillService (ServiceDomain::instance, eventFactory);
        queue.addTaskFactory (std::move (factory));
        dispatcher.addListener (&messages, 2);

        auto workers = std::make_unique<WorkerHandler> (registry);
        handler = workers.get();
        registry.fillServiceOwned (ServiceDomain::instance, std::move (workers));
    }

    // Destroys the handler and its workers while the queue, the event factory and the dispatcher
    // still exist. Left to member destruction, the registry would go last, after everything the
    // workers post to.
    void TearDown() override { registry.getData().clearDomain (ServiceDomain::instance); }

    // The handler owns the worker, so the returned reference is valid only as long as the handler
    // keeps it.
    FunctionWorker& addWorker (const juce::String& name, std::function<void (FunctionWorker&)> work,
                               std::atomic<bool>* destroyed = nullptr)
    {
        auto worker = std::make_unique<FunctionWorker> (registry, name, std::move (work), destroyed);
        auto& added = *worker;
        handler->addWorker (std::move (worker));
        return added;
    }
};
} // namespace

TEST_F (WorkerThreaded, anEscapingExceptionIsPostedOnceAsAMessage)
{
    auto& standard = addWorker ("UpdateCheck", [] (FunctionWorker&) { throw std::runtime_error ("no route to [host|link|x]"); });
    // An int is not a std::exception and carries no text, hence the "Unknown exception" message.
    auto& other = addWorker ("Other", [] (FunctionWorker&) { throw 42; });
    ASSERT_TRUE (standard.start());
    ASSERT_TRUE (other.start());
    // Once both threads have ended, their messages are already queued and a single run delivers
    // them.
    ASSERT_TRUE (waitUntil ([&] { return ! standard.isThreadRunning() && ! other.isThreadRunning(); }));

    queue.runPending();
    // Either thread may have posted first, so the texts are sorted before comparing.
    messages.texts.sort (false);
    EXPECT_EQ (messages.texts, juce::StringArray ({ "Worker Other, Unknown exception",
                                                    "Worker UpdateCheck, exception: no route to ^[host^|link^|x^]" })); // shown as markup: escaped
}

TEST_F (WorkerThreaded, anExceptionWhileStoppingIsDropped)
{
    juce::WaitableEvent release;
    std::atomic<bool> running { false };
    auto& worker = addWorker ("Late", [&] (FunctionWorker&)
    {
        running = true;
        // Holds the exception back until the shutdown has begun.
        release.wait (10000);
        throw std::runtime_error ("late");
    });
    ASSERT_TRUE (worker.start());
    ASSERT_TRUE (waitUntil ([&] { return running.load(); }));

    bool released = false;
    // The handler sleeps only after it has started stopping, so signalling from the first sleep
    // makes the worker throw during the stop. The later sleeps are real, to give the thread time
    // to finish.
    handler->setSleepFunction ([&] (int) { if (! released) { released = true; release.signal(); } juce::Thread::sleep (1); });
    handler->stopAllWorkers();

    EXPECT_FALSE (worker.isThreadRunning());
    queue.runPending();
    EXPECT_TRUE (messages.texts.isEmpty());
}

TEST_F (WorkerThreaded, stoppingAWorkerThatNeverStartedSucceedsAtOnce)
{
    auto& worker = addWorker ("Idle", [] (FunctionWorker&) {});
    // Even a timeout of 0 is enough, since there is no thread to wait for.
    EXPECT_TRUE (worker.stop (0));
}

TEST_F (WorkerThreaded, shutdownWithoutRunningWorkersDoesNotSleep)
{
    addWorker ("Idle", [] (FunctionWorker&) {});
    int sleeps = 0;
    handler->setSleepFunction ([&] (int) { ++sleeps; });
    handler->stopAllWorkers();
    EXPECT_EQ (sleeps, 0);
    EXPECT_EQ (handler->getNumWorkers(), 1);
    EXPECT_TRUE (handler->isStopping());
}

TEST_F (WorkerThreaded, workersThatEndWhenAskedStayInTheList)
{
    auto& worker = addWorker ("Polite", [] (FunctionWorker& self) { while (! self.shouldStop()) juce::Thread::sleep (1); });
    ASSERT_TRUE (worker.start());

    int slept = 0;
    handler->setSleepFunction ([&] (int ms) { slept += ms; juce::Thread::sleep (ms); });
    handler->stopAllWorkers();
    // The sum of the requested sleeps shows that waiting ends soon after the worker does.
    EXPECT_LT (slept, 5000);
    EXPECT_EQ (handler->getNumWorkers(), 1);
}

TEST_F (WorkerThreaded, aWorkerStillRunningAfterTheForcedStopIsNeverFreedWhileItRuns)
{
    std::atomic<bool> destroyed { false };
    std::atomic<bool> mayEnd { false }, running { false };
    // Never looks at shouldStop(), so a polite request cannot end it.
    auto& worker = addWorker ("Stubborn", [&] (FunctionWorker&)
    {
        running = true;
        while (! mayEnd.load())
            juce::Thread::sleep (1);
    }, &destroyed);
    ASSERT_TRUE (worker.start());
    // Without this wait the stop could come before the thread has entered the loop.
    ASSERT_TRUE (waitUntil ([&] { return running.load(); }));

    std::vector<int> sleeps;
    // Records the time without spending it, so the 5000 ms budget passes almost at once.
    handler->setSleepFunction ([&] (int ms) { sleeps.push_back (ms); });
    handler->setTiming ({ 5000, 20 });
    handler->stopAllWorkers();

    // The whole budget, in steps of at most 10 ms, then the forced stop.
    int total = 0;
    for (int ms : sleeps)
    {
        EXPECT_LE (ms, 10);
        total += ms;
    }
    EXPECT_EQ (total, 5000);
    // The handler has let go of the worker, but its thread still runs, so the object is parked
    // instead of destroyed.
    EXPECT_EQ (handler->getNumWorkers(), 0);
    EXPECT_FALSE (destroyed.load());
    // Returns how many workers are still parked. The parking place is shared by all handlers, so
    // the test asks for at least one.
    EXPECT_GE (WorkerHandler::releaseParkedWorkers(), 1);
    EXPECT_FALSE (destroyed.load());

    mayEnd = true;
    // Each call frees parked workers whose threads have ended. Waiting for zero also keeps the
    // local flags alive until the thread has stopped using them.
    ASSERT_TRUE (waitUntil ([&] { return WorkerHandler::releaseParkedWorkers() == 0; }));
    EXPECT_TRUE (destroyed.load());
}

TEST (UpdateCheckThreaded, readsTheLastMessageOnItsThread)
{
    TemporaryFolder temporary;
    // Preferences go to a temporary folder, so the test does not touch the user's own.
    auto store = std::make_shared<LinuxPreferenceStore> (temporary.get());
    ServiceProvider registry;
    ProductInfo product;
    registry.fillServiceOwned (ServiceDomain::instance, std::make_unique<Preferences> (registry, product, store));
    auto* preferences = registry.getService<Preferences> (ServiceDomain::instance);
    // Stored before the start, so the thread finds it when it reads.
    preferences->set (PreferenceKeys::lastUpdateCheckMessage(), "Version 2.0.11 is available");

    UpdateCheck check (registry);
    EXPECT_EQ (check.getName(), "UpdateCheck");
    EXPECT_FALSE (check.isStarted());
    ASSERT_TRUE (check.start());
    // The message is read only after the thread has ended, so it is complete and no longer being
    // written.
    ASSERT_TRUE (waitUntil ([&] { return ! check.isThreadRunning(); }));
    EXPECT_EQ (check.getMessage(), "Version 2.0.11 is available");
}
