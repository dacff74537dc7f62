#pragma once

#include "framework/tasks/LinkableTaskFactory.h"

// A linkable factory whose tasks act on one object of its domain (an event
// dispatcher, a state-update context). The factory stamps each task with the
// target when it posts it.
template <typename Target>
class TargetedTaskFactory : public LinkableTaskFactory
{
public:
    class TargetedTask : public LinkableTaskFactory::LinkableTask
    {
    public:
        void execute() override
        {
            if (target != nullptr)
                executeOn (*target);
        }

        virtual void executeOn (Target& taskTarget) = 0;

        Target* target = nullptr;
    };

    explicit TargetedTaskFactory (Target& factoryTarget, LinkableTaskFactory* primaryFactory = nullptr)
        : LinkableTaskFactory (primaryFactory), target (&factoryTarget) {}

    Target& getTarget() const { return *target; }

protected:
    void addressAndPost (TargetedTask& task, LinkableTaskFactory* origin)
    {
        task.target = target;
        LinkableTaskFactory::addressAndPost (task, origin);
    }

    Target* target;
};
