/*
 * Queues tasks from posting threads and runs them in batches, with hooks before and after each
 * batch. A posted task is counted and stored; runPending pops, runs and disposes of tasks until
 * the queue is empty. Hooks may be added or removed while they run, because each pass registers
 * its position where removeHook can correct it.
 */
#include "framework/tasks/TaskQueue.h"

TaskQueue::AutoDismissingQueue::~AutoDismissingQueue()
{
    // Here, not in the base destructors: by then disposeStale no longer
    // reaches this class and the remaining tasks would be dropped.
    bumpGeneration();
    peek();
}

// The node stays in the ring after its element went stale, so the pointer is nulled to leave no
// dangling task behind.
void TaskQueue::AutoDismissingQueue::disposeStale (Task*& task)
{
    if (task != nullptr)
        task->dispose();
    task = nullptr;
}

TaskQueue::TaskQueue (int capacity, const juce::String& queueName)
    : name (queueName), queue (std::make_unique<AutoDismissingQueue> (capacity))
{
}

TaskQueue::~TaskQueue()
{
    // Detaching comes first: a factory without a queue disposes of its tasks itself instead of
    // posting into one being destroyed.
    for (auto* factory : factories)
    {
        factory->disable();
        factory->setQueue (nullptr);
    }

    // Disposes of every task still queued without running it.
    queue.reset();

    // Owned hooks and factories go from the last to the first.
    while (! postTasks.entries.empty())
        postTasks.entries.pop_back();
    while (! preTasks.entries.empty())
        preTasks.entries.pop_back();
    // Factories go after the queue, since disposing of queued tasks can return them to pools the
    // factories own.
    while (! ownedFactories.empty())
        ownedFactories.pop_back();
}

void TaskQueue::addTaskFactory (std::unique_ptr<TaskFactory> factory)
{
    if (factory == nullptr)
        return;

    auto& attached = *factory;
    ownedFactories.push_back (std::move (factory));
    attached.setQueue (this);
    factories.push_back (&attached);

    if (auto pre = attached.createPreTask())
        addPreHook (std::move (pre));
    if (auto postHook = attached.createPostTask())
        addPostHook (std::move (postHook));

    // Enabled last, when the queue is set and the hooks are in place.
    attached.enable();
}

void TaskQueue::attachTaskFactory (TaskFactory& factory)
{
    factory.setQueue (this);
    factories.push_back (&factory);
    factory.enable();
}

bool TaskQueue::post (Task* task)
{
    if (task == nullptr)
        return false;

    // Counted before the push: otherwise the consumer could pop the task first and take the count
    // from 0 to -1. A refused push takes the increment back, and the task stays with the caller.
    pendingCount.fetch_add (1);
    if (queue->push (task))
        return true;

    pendingCount.fetch_sub (1);
    return false;
}

void TaskQueue::runPending()
{
    runHooks (preTasks);

    Task* task = nullptr;
    // Tasks posted while this loop runs are picked up in the same batch.
    while (queue->pop (task))
    {
        pendingCount.fetch_sub (1);
        if (task == nullptr)
            break;
        task->run();
        task->dispose();
    }

    runHooks (postTasks);
}

void TaskQueue::runHooks (HookList& hooks)
{
    size_t position = 0;
    hooks.runningPositions.push_back (&position);

    // The position is one past the hook being run, so a removal at or before
    // it can move it back.
    while (position < hooks.entries.size())
    {
        // Entries are reached by index because a hook may add others and reallocate the vector;
        // hooks added this way still run in this pass.
        auto* hook = hooks.entries[position].task;
        ++position;
        hook->run();
    }

    hooks.runningPositions.pop_back();
}

void TaskQueue::addHook (HookList& hooks, Task* hook, std::unique_ptr<Task> owned)
{
    if (hook != nullptr)
        hooks.entries.push_back ({ hook, std::move (owned) });
}

void TaskQueue::addPreHook (std::unique_ptr<Task> hook)
{
    // Read before the move, as the order in which call arguments are evaluated is not fixed.
    auto* raw = hook.get();
    addHook (preTasks, raw, std::move (hook));
}

void TaskQueue::addPreHook (Task& borrowedHook)
{
    addHook (preTasks, &borrowedHook, nullptr);
}

std::unique_ptr<TaskQueue::Task> TaskQueue::removePreHook (Task* hook, bool deleteHook)
{
    return removeHook (preTasks, hook, deleteHook);
}

void TaskQueue::addPostHook (std::unique_ptr<Task> hook)
{
    auto* raw = hook.get();
    addHook (postTasks, raw, std::move (hook));
}

void TaskQueue::addPostHook (Task& borrowedHook)
{
    addHook (postTasks, &borrowedHook, nullptr);
}

std::unique_ptr<TaskQueue::Task> TaskQueue::removePostHook (Task* hook, bool deleteHook)
{
    return removeHook (postTasks, hook, deleteHook);
}

std::unique_ptr<TaskQueue::Task> TaskQueue::removeHook (HookList& hooks, Task* hook, bool deleteHook)
{
    auto& entries = hooks.entries;
    for (size_t index = 0; index < entries.size(); ++index)
    {
        if (entries[index].task != hook)
            continue;

        // Taken out before the erase, which would otherwise destroy the hook. A borrowed hook has
        // no owner here, so the result is null, just as when nothing was found.
        auto owned = std::move (entries[index].owned);
        entries.erase (entries.begin() + (std::ptrdiff_t) index);

        // With A, B, C and B running, position is 2. Removing A (index 0) moves it to 1, where C
        // now sits; removing C (index 2) leaves it at 2.
        for (auto* position : hooks.runningPositions)
            if (*position > index)
                --*position;

        if (deleteHook)
            owned.reset();
        return owned;
    }
    return {};
}
