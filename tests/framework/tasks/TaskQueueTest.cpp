/*
 * Checks the order in which a queue runs hooks and tasks, and who frees them. Plain tasks and
 * owned hooks are deleted, borrowed hooks are left alone, and pooled tasks go back to their
 * factory. Tasks log a letter when they run and count their deletion, so order and ownership can
 * be read from a string and a few counters. The last test posts from four threads while one thread
 * runs the queue.
 */
#include "framework/tasks/ImmediateTaskQueue.h"
#include "framework/tasks/TargetedTaskFactory.h"
#include "framework/tasks/TaskQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Appends its name to a log when it runs; counts its deletions.
class LogTask : public TaskQueue::Task
{
public:
    // The log and the counter are not owned and must outlive the task, whose destructor still
    // writes to the counter. A null counter means deletions are not tracked.
    LogTask (std::string& logToUse, char nameToUse, int* deletionsToCount = nullptr)
        : log (logToUse), name (nameToUse), deletions (deletionsToCount) {}
    ~LogTask() override
    {
        if (deletions != nullptr)
            ++*deletions;
    }

    void run() override
    {
        log += name;
        if (action)
            action();
    }

    // Optional; called after the name is logged, so whatever it triggers appears later in the log.
    std::function<void()> action;

private:
    std::string& log;
    char name;
    int* deletions;
};

struct Tally
{
    std::atomic<int> executed { 0 };
    std::atomic<long long> sum { 0 };
};

// Global because a task has no link to the test that made it. The fixture sets it back to zero
// before each of its tests.
std::atomic<int> countTasksRecycled { 0 };

// A pooled factory like the product's: tasks come from a fixed pool and act
// on the factory's target.
class CountingFactory : public TargetedTaskFactory<Tally>
{
public:
    class CountTask : public RecycableTaskFactory::RecyclableTask<TargetedTaskFactory<Tally>::TargetedTask>
    {
    public:
        void executeOn (Tally& tally) override
        {
            ++tally.executed;
            tally.sum += value;
        }
        // Called when a task goes back to its pool, whether or not it ran, so it also counts tasks
        // that were thrown away.
        void releasePayload() override { ++countTasksRecycled; }

        int value = 0;
    };

    explicit CountingFactory (Tally& tally) : TargetedTaskFactory<Tally> (tally) {}

    void postValue (int value)
    {
        auto* task = pool.acquire();
        // The value must be set before posting: after that another thread may already be running
        // the task.
        task->value = value;
        addressAndPost (*task, nullptr);
    }

    void disable() override { ++disables; }

    int disables = 0;

private:
    // The 16 is no limit on tasks in flight, since acquire() allocates when the pool is empty. In
    // the threaded test four producers acquire from it at once.
    Recycler<CountTask> pool { 16, 8, true };
};

struct Queues : ::testing::Test
{
    void SetUp() override { countTasksRecycled = 0; }

    std::string log;
};
} // namespace

TEST_F (Queues, runsTasksInOrderAndThosePostedWhileRunningInTheSameCall)
{
    TaskQueue queue (4, "ui");
    auto* a = new LogTask (log, 'a');
    // Posted only once 'a' runs, so 'c' lands behind 'b', and the same runPending() must still
    // reach it.
    a->action = [&] { queue.post (new LogTask (log, 'c')); };
    queue.post (a);
    queue.post (new LogTask (log, 'b'));
    EXPECT_EQ (queue.getPendingCount(), 2);

    queue.runPending();
    EXPECT_EQ (log, "abc");
    EXPECT_EQ (queue.getPendingCount(), 0);
}

TEST_F (Queues, hooksRunAroundTheTasksAndAreFreedExactlyOnce)
{
    int ownedDeletions = 0, borrowedDeletions = 0;
    // Lives outside the queue's scope, so its counter can show that the queue did not delete it.
    LogTask borrowed (log, 'B', &borrowedDeletions);
    {
        TaskQueue queue (4, "ui");
        queue.addPreHook (std::make_unique<LogTask> (log, '1', &ownedDeletions));
        queue.addPreHook (borrowed);
        queue.addPostHook (std::make_unique<LogTask> (log, '2', &ownedDeletions));
        queue.post (new LogTask (log, 't'));

        queue.runPending();
        EXPECT_EQ (log, "1Bt2");

        // Hooks run in the order they were added.
        log.clear();
        queue.addPostHook (std::make_unique<LogTask> (log, '3', &ownedDeletions));
        // No task is pending this time, and the hooks run all the same.
        queue.runPending();
        EXPECT_EQ (log, "1B23");
    }
    // The owned hooks went with the queue; the borrowed one belongs to this test.
    EXPECT_EQ (ownedDeletions, 3);
    EXPECT_EQ (borrowedDeletions, 0);
}

TEST_F (Queues, removingAHookReturnsOrDeletesOnlyWhatTheQueueOwns)
{
    int deletions = 0;
    TaskQueue queue (4, "ui");
    auto owned = std::make_unique<LogTask> (log, 'o', &deletions);
    // Kept to name the hook after ownership has moved to the queue.
    auto* ownedRaw = owned.get();
    queue.addPreHook (std::move (owned));
    LogTask borrowed (log, 'b', &deletions);
    queue.addPreHook (borrowed);

    // Passing false hands ownership back to the caller instead of deleting the hook.
    auto back = queue.removePreHook (ownedRaw, false);
    EXPECT_EQ (back.get(), ownedRaw);
    EXPECT_EQ (deletions, 0);

    // Asking to delete a borrowed hook only takes it out.
    EXPECT_EQ (queue.removePreHook (&borrowed, true), nullptr);
    EXPECT_EQ (deletions, 0);

    // Removing what is not there does nothing.
    EXPECT_EQ (queue.removePreHook (&borrowed, true), nullptr);

    queue.runPending();
    EXPECT_EQ (log, "");

    // The queue owns the hook again, so this time removal with true deletes it.
    queue.addPreHook (std::move (back));
    queue.removePreHook (ownedRaw, true);
    EXPECT_EQ (deletions, 1);
}

TEST_F (Queues, aHookThatRemovesItselfDoesNotSkipTheNext)
{
    TaskQueue queue (4, "ui");
    LogTask first (log, 'a'), second (log, 'b');
    // Removal shifts the list while the queue is walking it. The first run must still reach 'b',
    // giving "ab", and the second adds only "b"; a skipped hook would leave "ab" in total.
    first.action = [&] { queue.removePreHook (&first, false); };
    queue.addPreHook (first);
    queue.addPreHook (second);

    queue.runPending();
    queue.runPending();
    EXPECT_EQ (log, "abb");
}

TEST_F (Queues, destructionDisposesEveryQueuedTaskOnceWithoutRunningIt)
{
    int deletions = 0;
    Tally tally;
    {
        // Ten tasks go into a queue created for 2, so disposal has to cover the slots added by
        // growth too.
        TaskQueue queue (2, "audio");
        auto factory = std::make_unique<CountingFactory> (tally);
        auto* counting = factory.get();
        queue.addTaskFactory (std::move (factory));

        for (int i = 0; i < 5; ++i)
        {
            queue.post (new LogTask (log, 'x', &deletions));
            counting->postValue (i);
        }
    }
    EXPECT_EQ (log, "");
    EXPECT_EQ (deletions, 5);
    EXPECT_EQ (tally.executed.load(), 0);
    // Pooled tasks are released to their pool, not counted as deletions, and the untouched tally
    // shows that none was executed.
    EXPECT_EQ (countTasksRecycled.load(), 5);
}

TEST_F (Queues, aFactoryWithoutAQueueGivesItsTasksBack)
{
    Tally tally;
    CountingFactory factory (tally);
    // With no queue to take it, the task must return to the pool at once or it would be lost.
    factory.postValue (1);
    EXPECT_EQ (countTasksRecycled.load(), 1);
    EXPECT_EQ (tally.executed.load(), 0);
}

TEST_F (Queues, aQueueThatGoesDisablesAndDetachesTheFactoriesItBorrowed)
{
    Tally tally;
    CountingFactory factory (tally);
    {
        TaskQueue queue (2, "ui");
        queue.attachTaskFactory (factory);
        EXPECT_EQ (factory.getQueue(), &queue);
        factory.postValue (1);
        queue.runPending();
        EXPECT_EQ (tally.executed.load(), 1);
    }
    // The factory outlives the queue, so the queue must clear the factory's pointer to it; a later
    // post then takes the path without a queue.
    EXPECT_EQ (factory.disables, 1);
    EXPECT_EQ (factory.getQueue(), nullptr);

    countTasksRecycled = 0;
    factory.postValue (2);
    EXPECT_EQ (countTasksRecycled.load(), 1);
    EXPECT_EQ (tally.executed.load(), 1);
}

TEST_F (Queues, anImmediateQueueRunsAndDisposesOnThePostingCall)
{
    int deletions = 0;
    ImmediateTaskQueue queue (2, "iui");
    queue.post (new LogTask (log, 'i', &deletions));
    // No runPending() was called: post() ran and deleted the task before it returned.
    EXPECT_EQ (log, "i");
    EXPECT_EQ (deletions, 1);
    EXPECT_EQ (queue.getPendingCount(), 0);
}

TEST (TaskQueueThreaded, severalProducersOneConsumerRunEveryTaskOnce)
{
    constexpr int producers = 4;
    constexpr int perProducer = 5000;
    Tally tally;
    TaskQueue queue (8, "audio");
    auto factory = std::make_unique<CountingFactory> (tally);
    auto* counting = factory.get();
    queue.addTaskFactory (std::move (factory));

    std::atomic<int> producersDone { 0 };
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
        threads.emplace_back ([&, p]
        {
            // Across the producers the values are 1 to 20000 without gaps: the last one is 3 *
            // 5000 + 5000. Their sum must be 20000 * 20001 / 2 = 200010000, which catches a task
            // run with a wrong value even if the count is right.
            for (int i = 1; i <= perProducer; ++i)
                counting->postValue (p * perProducer + i);
            ++producersDone;
        });

    while (producersDone.load() < producers)
    {
        queue.runPending();
        std::this_thread::yield();
    }
    for (auto& t : threads)
        t.join();
    // Tasks may have been posted after the loop's last pass and before the final producer reported
    // itself done.
    queue.runPending();

    constexpr long long total = (long long) producers * perProducer;
    EXPECT_EQ (tally.executed.load(), total);
    EXPECT_EQ (tally.sum.load(), total * (total + 1) / 2);
    EXPECT_EQ (queue.getPendingCount(), 0);
}
