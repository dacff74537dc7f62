#pragma once

#include "framework/events/AbstractEventDispatcher.h"
#include "framework/tasks/TargetedTaskFactory.h"

// A pooled task that carries a copy of one event and delivers it to its
// target dispatcher when it runs. Every kind answers the same name, so linked
// event factories accept all three through one pipe.
class EventDispatchBase
    : public RecycableTaskFactory::RecyclableTask<TargetedTaskFactory<AbstractEventDispatcher>::TargetedTask>
{
public:
    static const juce::String& taskName()
    {
        static const juce::String key ("EventDispatchBase");
        return key;
    }

    const juce::String* name() const override { return &taskName(); }

    virtual const Event& getEvent() const = 0;

    void executeOn (AbstractEventDispatcher& dispatcher) override { dispatcher.dispatch (getEvent()); }
};

template <typename E>
class EventDispatch : public EventDispatchBase
{
public:
    const Event& getEvent() const override { return event; }

    E event;
};
