/*
 * Collects tasks from attached factories and runs them in one drain, framed by hooks before and
 * after it. A factory is given the queue and then enabled; from there its tasks wait in a queue of
 * fixed capacity until runPending takes them out, runs them and disposes of them. Factories and
 * hooks are either owned here or borrowed, and a borrowed one must outlive its use by the queue.
 */
#include "framework/TaskQueue.h"

TaskQueue::AutoDismissingQueue::~AutoDismissingQueue()
{
    // Here, not in the base destructors: by then disposeStale no longer
    // reaches this class and the remaining tasks would be dropped.
    bumpGeneration();
    peek();
}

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
    // Factories are cut off first so that they post nothing into a queue that is going away. Owned
    // ones are destroyed only after the remaining tasks, which may still have to go back to a
    // pool.
    for (auto* factory : factories)
    {
        factory->disable();
        factory->setQueue (nullptr);
    }

    // Disposes of every task still queued without running it.
    queue.reset();

    // Owned hooks and factories go from the last to the first.
    while (! postTasks.empty())
        postTasks.pop_back();
    while (! preTasks.empty())
        preTasks.pop_back();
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

    // Enabled last, once the queue and both hooks are in place.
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

    // Counted before the push: a consumer could pop the task at once, and its decrement would
    // otherwise come first and take the count below zero.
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
    while (queue->pop (task))
    {
        pendingCount.fetch_sub (1);
        // A null entry ends the drain early, yet the post hooks still run.
        if (task == nullptr)
            break;
        task->run();
        task->dispose();
    }

    runHooks (postTasks);
}

void TaskQueue::runHooks (const std::vector<Hook>& hooks)
{
    // By index: a hook may remove itself (or another) while it runs.
    for (size_t i = 0; i < hooks.size(); ++i)
        hooks[i].task->run();
}

void TaskQueue::addPreHook (std::unique_ptr<Task> hook)
{
    if (hook != nullptr)
    {
        auto* raw = hook.get();
        preTasks.push_back ({ raw, std::move (hook) });
    }
}

void TaskQueue::addPreHook (Task& borrowedHook)
{
    preTasks.push_back ({ &borrowedHook, nullptr });
}

std::unique_ptr<TaskQueue::Task> TaskQueue::removePreHook (Task* hook, bool deleteHook)
{
    return removeHook (preTasks, hook, deleteHook);
}

void TaskQueue::addPostHook (std::unique_ptr<Task> hook)
{
    if (hook != nullptr)
    {
        auto* raw = hook.get();
        postTasks.push_back ({ raw, std::move (hook) });
    }
}

void TaskQueue::addPostHook (Task& borrowedHook)
{
    postTasks.push_back ({ &borrowedHook, nullptr });
}

std::unique_ptr<TaskQueue::Task> TaskQueue::removePostHook (Task* hook, bool deleteHook)
{
    return removeHook (postTasks, hook, deleteHook);
}

std::unique_ptr<TaskQueue::Task> TaskQueue::removeHook (std::vector<Hook>& hooks, Task* hook, bool deleteHook)
{
    for (auto it = hooks.begin(); it != hooks.end(); ++it)
    {
        if (it->task != hook)
            continue;

        // Taken out before the erase, which would otherwise destroy an owned hook. The caller
        // receives it only when deleteHook is false; a borrowed hook gives null either way.
        auto owned = std::move (it->owned);
        hooks.erase (it);
        if (deleteHook)
            owned.reset();
        return owned;
    }
    return {};
}
