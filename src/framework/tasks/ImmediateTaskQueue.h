#pragma once

#include "framework/tasks/TaskQueue.h"

// A queue whose post runs the task at once on the posting thread and then
// disposes of it; nothing is counted or kept. The "Direct" factories post
// through one, so their work happens inside the caller's call.
class ImmediateTaskQueue : public TaskQueue
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::immediateTaskQueue(); }

    using TaskQueue::TaskQueue;

    bool post (Task* task) override
    {
        if (task == nullptr)
            return false;
        task->run();
        task->dispose();
        return true;
    }

    bool runsPostsAtOnce() const override { return true; }
};
