#pragma once

#include "framework/tasks/Recycler.h"

// Base of the task factories whose tasks come from Recycler pools. A pooled
// task goes back to its pool when it is disposed of; one made outside any
// pool deletes itself, so no disposal path leaks.
class RecycableTaskFactory
{
public:
    virtual ~RecycableTaskFactory() = default;

    template <typename TaskBase>
    class RecyclableTask : public TaskBase, public Recyclable
    {
    public:
        void dispose() override
        {
            if (isFromPool())
                recycle();
            else
                delete this;
        }
    };
};
