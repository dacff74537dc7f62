#pragma once

#include "framework/tasks/RecycableTaskFactory.h"
#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"
#include "framework/tasks/TaskQueue.h"

#include <atomic>
#include <memory>
#include <vector>

class DawParameter;

// Carries host values to the audio side. The host's setValue posts the
// parameter's own update task unless it is already queued (only the value
// read when the parameter is applied counts); when the audio queue runs it,
// the parameter joins the pending list once, however many values arrived.
// The task is never pooled, so the audio thread, which disposes of it, takes
// no pool lock. Parameters beyond the count the factory was built for use
// pooled tasks (48 prepared for 12 parameters).
// After every run of the queue its post-run hook applies the pending
// parameters that are due and keeps the held-back ones, in their order, for
// the next run. Audio domain; owned by the audio queue. Posting on any thread,
// the rest on the audio queue's consumer.
class DawParameterUpdateFactory : public RecycableTaskFactory, public TaskQueue::TaskFactory, public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::dawParameterUpdateFactory(); }

    class UpdateParameterTask : public RecyclableTask<TaskQueue::Task>
    {
    public:
        void run() override;

        DawParameter* parameter = nullptr;
        DawParameterUpdateFactory* factory = nullptr;
    };

    explicit DawParameterUpdateFactory (int parameterCount);
    ~DawParameterUpdateFactory() override;

    // Takes a task from the pool (allocating one only when it is empty) and
    // posts it. A task that finds no queue goes straight back to the pool.
    void postParameterUpdate (DawParameter& parameter);

    std::unique_ptr<TaskQueue::Task> createPostTask() override;
    juce::String getFactoryName() const override;
    void setQueue (TaskQueue* newQueue) override { queue.store (newQueue); }

    // Puts the parameter on the pending list unless it is there already.
    void addPending (DawParameter& parameter);
    // Applies the due parameters of the pending list.
    void applyDueParameters();

    size_t getPendingCount() const noexcept { return pending.size(); }

private:
    bool isPending (int index) const noexcept;
    void setPendingBit (int index, bool pendingNow) noexcept;

    // A parameter's own task: disposing of it (after it ran, or unrun when
    // the queue drops it) only marks it free to be posted again.
    class SlotTask : public TaskQueue::Task
    {
    public:
        void run() override;
        void dispose() override { queued.store (false, std::memory_order_release); }

        DawParameter* parameter = nullptr;
        DawParameterUpdateFactory* factory = nullptr;
        std::atomic<bool> queued { false };
    };

    std::atomic<TaskQueue*> queue { nullptr };
    std::vector<std::unique_ptr<SlotTask>> slotTasks;   // by slot index
    Recycler<UpdateParameterTask> pool;
    std::vector<DawParameter*> pending;
    std::vector<juce::uint32> pendingBits;
};
