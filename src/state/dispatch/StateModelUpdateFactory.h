#pragma once

#include <atomic>
#include <memory>

#include "framework/tasks/RecycableTaskFactory.h"
#include "framework/tasks/TaskQueue.h"
#include "framework/tasks/TargetedTaskFactory.h"
#include "state/modify/ModificationPayload.h"
#include "state/modify/StateModelModification.h"
#include "state/dispatch/StateModelUpdateFactoryContext.h"

// Carries changes between the audio and the message copy of the document as
// pooled tasks posted into the receiving domain's queue: whole new states
// (root updates, which also travel on to the linked factory of the other
// domain), recorded modifications, payloads and informs. Every task carries a
// generation; a root update raises it and the other tasks are dropped when
// the receiving side has moved on since they were made, unless forced.
//
// The modification, payload and inform posts are called on the other
// domain's factory with the caller's own as origin: they run on the caller's
// thread and take the stamp from the origin's context. The tasks run on the
// receiving queue's thread; what they held goes to the receiving context's
// disposer when they are recycled.
//
// Two kinds of payload skip the tasks while the receiving queue runs this
// factory's pre-hook: host values (only the latest of each member counts)
// and audio-side hand-overs of objects to free, so that the audio thread
// posts them without a lock or an allocation.
class StateModelUpdateFactory : public TargetedTaskFactory<StateModelUpdateFactoryContext>,
                                public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::stateModelUpdateFactory(); }

    using Task = RecycableTaskFactory::RecyclableTask<TargetedTaskFactory<StateModelUpdateFactoryContext>::TargetedTask>;
    using RootApply = std::function<void (const StateUpdateContext&, const StateModel& source, StateModel& root)>;
    using StaleFilter = StateModelUpdateFactoryContext::StaleFilter;

    class StateModelRootUpdate : public Task
    {
    public:
        static const juce::String& taskName()
        {
            static const juce::String key ("StateModelRootUpdate");
            return key;
        }

        const juce::String* name() const override { return &taskName(); }
        void executeOn (StateModelUpdateFactoryContext& context) override;
        void releasePayload() override;

        StateUpdateContext context;
        RootApply apply;
        StaleFilter staleFilter;
        std::shared_ptr<const StateModel> source;
        int32_t generation = 0;
    };

    class StateModelModificationUpdate : public Task
    {
    public:
        void executeOn (StateModelUpdateFactoryContext& context) override;
        void releasePayload() override;

        StateUpdateContext context;
        std::shared_ptr<StateModelModification> modification;
        int32_t generation = 0;
    };

    class StateModelSimpleModificationUpdate : public Task
    {
    public:
        void executeOn (StateModelUpdateFactoryContext& context) override;
        void releasePayload() override;

        StateUpdateContext context;
        ModificationPayload payload;
        int32_t modelId = -1;
        int32_t generation = 0;
    };

    class StateModelInform : public Task
    {
    public:
        void executeOn (StateModelUpdateFactoryContext& context) override;

        int32_t modelId = -1;
        StateUpdateContext context;
        int32_t generation = 0;
    };

    // `parameterCount` sizes the payload pool (two per host parameter).
    StateModelUpdateFactory (StateModelUpdateFactoryContext& context, int parameterCount,
                             StateModelUpdateFactory* primaryFactory = nullptr);
    ~StateModelUpdateFactory() override;

    // An empty `apply` assigns the source to the receiving root through the
    // root's direct modifier. Returns the generation the update carries.
    int32_t postRootUpdate (const StateUpdateContext& context, std::shared_ptr<const StateModel> source,
                         RootApply apply = {}, StaleFilter staleFilter = {});
    void postModificationUpdate (const StateUpdateContext& context, const std::shared_ptr<StateModelModification>& modification,
                                 StateModelUpdateFactory& origin);
    void postSimpleModificationUpdate (const StateUpdateContext& context, const ModificationPayload& payload, int32_t modelId,
                                       StateModelUpdateFactory& origin);
    void postInform (const StateUpdateContext& context, int32_t modelId, StateModelUpdateFactory& origin);

    // Both directions between the two domains' factories.
    static void linkBothWays (StateModelUpdateFactory& a, StateModelUpdateFactory& b);

    // The drain of the host values, run by the queue before and after its
    // tasks.
    std::unique_ptr<TaskQueue::Task> createPreTask() override;
    std::unique_ptr<TaskQueue::Task> createPostTask() override;

private:
    // The latest host value of each member, handed from the posting side to
    // this factory's queue without a lock, a pool or a task: automation
    // changes a few members at every audio block, and only the last value of
    // each counts when the receiving queue runs. One writer (the posting
    // domain's queue consumer, which the processor's callback lock keeps
    // single) and one reader (this factory's queue consumer, through a
    // pre-hook that runs before the queued tasks, and a post-hook after them
    // for values made after a root update still queued). A member keeps its
    // slot; members beyond the slots, and shared-object payloads, go as tasks.
    class LatestHostValues
    {
    public:
        static constexpr int slotCount = 32;

        // False when the value has to go as a task.
        bool store (const StateUpdateContext& context, const ModificationPayload& payload, int32_t modelId,
                    int32_t generation);

        // Hands every value stored since the last drain to `apply`; one for
        // which it answers false stays for the next drain.
        template <typename Apply>
        void drain (Apply&& apply);

    private:
        struct Slot
        {
            std::atomic<int32_t> modelId { -1 };
            std::atomic<uint32_t> sequence { 0 };   // odd while being written
            std::atomic<bool> pending { false };
            std::atomic<uint32_t> context { 0 };
            std::atomic<int32_t> alternative { 0 };
            std::atomic<int32_t> intValue { 0 };
            std::atomic<float> floatValue { 0.0f };
            std::atomic<int32_t> generation { 0 };
        };

        Slot slots[slotCount];
        std::atomic<int> claimed { 0 };
    };

    // Objects the posting side hands over to be freed here (shared-object
    // payloads, which exist only for that): a fixed ring of references, one
    // writer and one reader as above, dropped by the pre-hook. When it is
    // full the hand-over goes as a task.
    class HandOvers
    {
    public:
        static constexpr int capacity = 256;

        bool store (std::shared_ptr<const Deletable>& object);
        void dropAll();

    private:
        std::shared_ptr<const Deletable> slots[capacity];
        std::atomic<int> readIndex { 0 }, writeIndex { 0 };
    };

    class DrainHostValues;

    void receiveRootUpdate (StateModelRootUpdate& task, LinkableTaskFactory* origin);
    void drainHostValues();
    static void applySimple (StateModelUpdateFactoryContext& receiving, const StateUpdateContext& context,
                             const ModificationPayload& payload, int32_t modelId, int32_t generation);

    LatestHostValues hostValues;
    HandOvers handOvers;
    std::atomic<TaskQueue*> drainedQueue { nullptr };   // the queue that runs the drain, if any

    Recycler<StateModelInform> informPool;
    Recycler<StateModelModificationUpdate> modificationPool;
    Recycler<StateModelSimpleModificationUpdate> simplePool;
    Recycler<StateModelRootUpdate> rootPool;
};
