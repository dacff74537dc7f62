#pragma once

#include "framework/tasks/RecycableTaskFactory.h"
#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"
#include "framework/tasks/TaskQueue.h"
#include "state/model/SimpleStateModel.h"

#include <atomic>
#include <memory>

// Carries the host's renames of the program to the audio copy of the
// document. A rename is a pooled task posted into the audio queue: the
// audio copy takes the name in queue order, after every load posted before
// it, and the audio side's dispatcher forwards it to the message copy as a
// host change (hostChange) stamped with the audio side's generation, so that a
// load made on the message side in the meantime wins there as it does here.
//
// Everything that allocates happens on the posting thread: the recorded
// modification is made there, and the task keeps both it and the name it
// replaced until it is next taken from the pool (again on a posting
// thread), so the audio thread frees no text.
//
// Audio domain; owned by the audio queue. Posting on any thread; the tasks
// run on the audio queue's consumer.
class ProgramNameUpdateFactory : public RecycableTaskFactory, public TaskQueue::TaskFactory, public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::programNameUpdateFactory(); }

    class RenameTask : public RecyclableTask<TaskQueue::Task>
    {
    public:
        void run() override;

        SimpleStateModel<juce::String>* target = nullptr;
        std::shared_ptr<StateModelModification> modification;
        juce::String replaced;
    };

    // audioProgramName: the audio copy's leaf; it outlives the audio queue's
    // tasks (the queue goes before the document is released).
    explicit ProgramNameUpdateFactory (SimpleStateModel<juce::String>& audioProgramName);
    ~ProgramNameUpdateFactory() override;

    // Any thread. A task that finds no queue goes straight back to the pool.
    void postRename (const juce::String& name);

    juce::String getFactoryName() const override;
    void setQueue (TaskQueue* newQueue) override { queue.store (newQueue); }

private:
    SimpleStateModel<juce::String>& target;
    std::atomic<TaskQueue*> queue { nullptr };
    Recycler<RenameTask> pool;

    JUCE_DECLARE_NON_COPYABLE (ProgramNameUpdateFactory)
};
