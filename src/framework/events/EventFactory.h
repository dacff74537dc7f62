#pragma once

#include "framework/events/EventDispatch.h"

#include <mutex>

// Posts events into its domain: each event is copied into a pooled dispatch
// task (512 per kind, allocation only when a pool runs dry) that is handed to
// the factory's queue and delivers the event to the factory's dispatcher when
// the queue runs it. Linked factories of the other domain receive the event
// once it ran. Starts disabled; the queue enables it when attached and
// disables it when it goes, and a disabled factory drops what it is given.
//
// Any thread may post. The mutex covers the enabled flag and taking a task;
// the task is handed to the queue after the mutex is released, so a delivery
// through an immediate queue may post again through this same factory.
class EventFactory : public TargetedTaskFactory<AbstractEventDispatcher>, public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::eventFactory(); }

    // `primaryFactory` binds this factory to another one (the "Direct" factories).
    explicit EventFactory (AbstractEventDispatcher& dispatcher, EventFactory* primaryFactory = nullptr);
    ~EventFactory() override;

    void enable() override;
    void disable() override;
    bool isEnabled() const;

    // `origin` is the factory an event forwarded through a link comes from;
    // null for ordinary use.
    virtual void post (const Event& event, LinkableTaskFactory* origin = nullptr);
    using LinkableTaskFactory::post;

    void postStringEvent (int id, const juce::String& text);

protected:
    // A pooled dispatch task holding a copy of `event`, taken under the mutex.
    EventDispatchBase* prepareTask (const Event& event);

    mutable std::mutex mutex;
    bool enabled = false;

private:
    void receiveDispatch (EventDispatchBase& task, LinkableTaskFactory* origin);

    Recycler<EventDispatch<ActionEvent>> actionPool { 512, 32, true };
    Recycler<EventDispatch<StringEvent>> stringPool { 512, 32, true };
    Recycler<EventDispatch<IntEvent>> intPool { 512, 32, true };
};
