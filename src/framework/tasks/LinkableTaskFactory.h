#pragma once

#include "framework/tasks/RecycableTaskFactory.h"
#include "framework/tasks/TaskQueue.h"
#include "state/model/AbstractBroadcaster.h"

#include <atomic>
#include <memory>
#include <unordered_map>
#include <vector>

// A task factory attached to one TaskQueue whose tasks, after they ran, are
// handed to the factories it is linked to (in the other domain), which rebuild
// them there through a pipe registered for the task's kind. This is how one
// event or one whole-state update reaches both the audio and the message side.
// A factory bound to a `primary` (the "Direct" factories) stamps its tasks
// with the primary, so they are forwarded through the primary's links.
//
// Links, pipes and hooks are set up and torn down on the message thread; tasks
// are posted from any thread and run (and forwarded) on the consumer thread of
// the queue they went to.
class LinkableTaskFactory : public RecycableTaskFactory, public TaskQueue::TaskFactory
{
public:
    class LinkableTask;

    // What a factory's links listen to: a task of the factory (or of one
    // bound to it) has run.
    class LinkableTaskFactoryListener
    {
    public:
        virtual ~LinkableTaskFactoryListener() = default;
        virtual void taskRan (LinkableTask& task, LinkableTaskFactory* origin) = 0;
    };

    using Broadcaster = AbstractBroadcaster<LinkableTaskFactoryListener>;

    // A task that knows where it came from (`origin`, which stops it from
    // being forwarded back) and whose links are told once it ran (`primary`).
    class LinkableTask : public TaskQueue::Task
    {
    public:
        void run() override;

        virtual void execute() = 0;
        // Called at the very end of run.
        virtual void runEnded() {}

        LinkableTaskFactory* origin = nullptr;
        LinkableTaskFactory* primary = nullptr;
    };

    // One directed link; owned by its `from` factory.
    class LinkableTaskFactoryLink : public Broadcaster::SingleListener
    {
    public:
        LinkableTaskFactoryLink (LinkableTaskFactory& fromFactory, LinkableTaskFactory& toFactory)
            : from (&fromFactory), to (&toFactory) {}

        void taskRan (LinkableTask& task, LinkableTaskFactory* origin) override;

        LinkableTaskFactory* from;
        LinkableTaskFactory* to;
    };

    // Rebuilds forwarded tasks of some kinds in the receiving factory.
    class AbstractPipe
    {
    public:
        virtual ~AbstractPipe() = default;
        virtual void handle (LinkableTask& task, LinkableTaskFactory* origin) = 0;
        // The name keys (Task::name pointers) of the task kinds this pipe accepts.
        virtual std::vector<const juce::String*> getTaskTypes() const = 0;
    };

    // Accepts tasks of kind TaskType (keyed by TaskType::taskName()) and hands
    // them to a member function of the receiving factory F.
    template <typename TaskType, typename F>
    class Pipe : public AbstractPipe
    {
    public:
        using Handler = void (F::*) (TaskType&, LinkableTaskFactory*);

        Pipe (F& receivingFactory, Handler handlerToUse) : factory (receivingFactory), handler (handlerToUse) {}

        void handle (LinkableTask& task, LinkableTaskFactory* origin) override
        {
            (factory.*handler) (static_cast<TaskType&> (task), origin);
        }

        std::vector<const juce::String*> getTaskTypes() const override { return { &TaskType::taskName() }; }

    private:
        F& factory;
        Handler handler;
    };

    explicit LinkableTaskFactory (LinkableTaskFactory* primaryFactory = nullptr);
    ~LinkableTaskFactory() override;

    LinkableTaskFactory (const LinkableTaskFactory&) = delete;
    LinkableTaskFactory& operator= (const LinkableTaskFactory&) = delete;

    // One directed link from `from` to `to`.
    static void link (LinkableTaskFactory& from, LinkableTaskFactory& to);
    // Removes every link from and to the factory.
    static void unlink (LinkableTaskFactory& factory);

    void addPipe (std::unique_ptr<AbstractPipe> pipe);

    // "queue:Type", followed by "(primary's name)" for a bound factory.
    juce::String getFactoryName() const override;

    void setQueue (TaskQueue* newQueue) override { queue.store (newQueue); }
    TaskQueue* getQueue() const { return queue.load(); }
    LinkableTaskFactory* getPrimary() const { return primary; }
    bool isBound() const { return primary != this; }

    // Addresses the task as coming from this factory and hands it to the queue.
    void post (LinkableTask& task) { addressAndPost (task, this); }

    // Called through a link with a task that ran on the other side.
    void receiveFromLink (LinkableTask& task, LinkableTaskFactory* origin);

    // Tells this factory's links that `task` ran.
    void informLinks (LinkableTask& task, LinkableTaskFactory* origin);

    size_t getNumOutgoingLinks() const { return outgoingLinks.size(); }
    size_t getNumIncomingLinks() const { return incomingLinks.size(); }

protected:
    // Sets the task's primary and origin (this factory's primary when none is
    // given or it is this factory), then hands it to the queue.
    void addressAndPost (LinkableTask& task, LinkableTaskFactory* origin);
    void address (LinkableTask& task, LinkableTaskFactory* origin) const;
    // Posts into the queue. A task that cannot be posted (no queue, or a
    // refused post) is disposed of at once, so a pooled task goes back to its pool.
    void handToQueue (LinkableTask& task);

    std::atomic<TaskQueue*> queue { nullptr };
    LinkableTaskFactory* primary;

private:
    Broadcaster broadcaster;
    std::vector<std::unique_ptr<LinkableTaskFactoryLink>> outgoingLinks;
    std::vector<LinkableTaskFactoryLink*> incomingLinks;
    std::unordered_map<const juce::String*, AbstractPipe*> pipes;
    std::vector<std::unique_ptr<AbstractPipe>> ownedPipes;
};
