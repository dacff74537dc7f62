#pragma once

#include "framework/tasks/Fifo.h"
#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

// Deferred work of one domain. Producers on any thread post tasks; the
// domain's one consumer thread runs them in runPending ("audio": the audio
// thread at the start of each block; "ui": the message thread from the
// processor's timer). Around the posted tasks it runs pre- and post-hooks.
// Task factories attached to the queue produce the tasks; the queue owns the
// factories handed to addTaskFactory.
class TaskQueue : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::taskQueue(); }

    // A unit of work. Whoever pops a task runs it and then disposes of it.
    class Task
    {
    public:
        virtual ~Task() = default;
        virtual void run() = 0;
        // The key under which linked factories accept this kind of task, or null.
        virtual const juce::String* name() const { return nullptr; }
        // A plain task deletes itself; a pooled task goes back to its pool.
        virtual void dispose() { delete this; }
    };

    // Produces tasks for the queue it is attached to.
    class TaskFactory
    {
    public:
        virtual ~TaskFactory() = default;
        // Hooks the queue owns and runs around its tasks; none by default.
        virtual std::unique_ptr<Task> createPreTask() { return {}; }
        virtual std::unique_ptr<Task> createPostTask() { return {}; }
        virtual void enable() {}
        virtual void disable() {}
        virtual juce::String getFactoryName() const = 0;
        // The queue the factory posts into; null once the queue is gone.
        virtual void setQueue (TaskQueue* queue) = 0;
    };

    // The queue's fifo: tasks made stale (by clear or by destruction) are
    // disposed of, never dropped and never run.
    class AutoDismissingQueue : public MultiInputFifo<Task*>
    {
    public:
        explicit AutoDismissingQueue (int capacity) : MultiInputFifo<Task*> (capacity, 8, false) {}
        ~AutoDismissingQueue() override;

    protected:
        void disposeStale (Task*& task) override;
    };

    TaskQueue (int capacity, const juce::String& queueName);
    ~TaskQueue() override;

    TaskQueue (const TaskQueue&) = delete;
    TaskQueue& operator= (const TaskQueue&) = delete;

    // Takes ownership and attaches.
    void addTaskFactory (std::unique_ptr<TaskFactory> factory);
    // Attaches a factory that someone else owns and that outlives the queue or
    // is detached by the queue's destruction.
    void attachTaskFactory (TaskFactory& factory);

    // Any thread. The queue grows, so this succeeds; a null task is refused.
    virtual bool post (Task* task);

    // True for a queue that runs each task as it is posted (and so never
    // runs its hooks).
    virtual bool runsPostsAtOnce() const { return false; }

    // Consumer thread only: pre-hooks, then every posted task (those posted
    // meanwhile included), then post-hooks.
    void runPending();

    // Hooks. An owned hook is deleted by the queue when it is removed with
    // `deleteHook` or when the queue goes; removing it without deleting hands
    // ownership back to the caller. A borrowed hook belongs to someone else,
    // who removes it before it dies; the queue never deletes it. Consumer
    // thread only.
    void addPreHook (std::unique_ptr<Task> hook);
    void addPreHook (Task& borrowedHook);
    std::unique_ptr<Task> removePreHook (Task* hook, bool deleteHook);
    void addPostHook (std::unique_ptr<Task> hook);
    void addPostHook (Task& borrowedHook);
    std::unique_ptr<Task> removePostHook (Task* hook, bool deleteHook);

    const juce::String& getName() const { return name; }
    int getPendingCount() const { return pendingCount.load(); }
    const std::vector<TaskFactory*>& getFactories() const { return factories; }

private:
    struct Hook
    {
        Task* task = nullptr;
        std::unique_ptr<Task> owned;
    };

    // A hook may remove itself or another while the list runs: removal moves
    // the running loop's position back, so nothing is skipped or run twice.
    struct HookList
    {
        std::vector<Hook> entries;
        std::vector<size_t*> runningPositions;
    };

    static void addHook (HookList& hooks, Task* hook, std::unique_ptr<Task> owned);
    static std::unique_ptr<Task> removeHook (HookList& hooks, Task* hook, bool deleteHook);
    static void runHooks (HookList& hooks);

    std::atomic<int> pendingCount { 0 };
    juce::String name;
    std::vector<std::unique_ptr<TaskFactory>> ownedFactories;
    std::vector<TaskFactory*> factories;
    HookList preTasks, postTasks;
    std::unique_ptr<AutoDismissingQueue> queue;
};
