/*
 * Turns posted events into pooled dispatch tasks and gives them to the queue. An event that comes
 * in through the pipe takes the same post as a local one, with its origin passed along, so the
 * enabled check and the copy into a pooled task apply to both.
 */
#include "framework/events/EventFactory.h"

EventFactory::EventFactory (AbstractEventDispatcher& dispatcher, EventFactory* primaryFactory)
    : TargetedTaskFactory<AbstractEventDispatcher> (dispatcher, primaryFactory)
{
    addPipe (std::make_unique<Pipe<EventDispatchBase, EventFactory>> (*this, &EventFactory::receiveDispatch));
}

EventFactory::~EventFactory() = default;

void EventFactory::enable()
{
    const std::lock_guard<std::mutex> guard (mutex);
    enabled = true;
}

void EventFactory::disable()
{
    const std::lock_guard<std::mutex> guard (mutex);
    enabled = false;
}

bool EventFactory::isEnabled() const
{
    const std::lock_guard<std::mutex> guard (mutex);
    return enabled;
}

void EventFactory::post (const Event& event, LinkableTaskFactory* origin)
{
    EventDispatchBase* task = nullptr;
    {
        const std::lock_guard<std::mutex> guard (mutex);
        if (! enabled)
            return;
        task = prepareTask (event);
        task->target = target;
        address (*task, origin);
    }

    // A std::mutex is not recursive: a delivery that posts again from inside this call would lock
    // up if the guard above were still held.
    if (task != nullptr)
        handToQueue (*task);
}

void EventFactory::postStringEvent (int id, const juce::String& text)
{
    post (StringEvent (id, text), nullptr);
}

EventDispatchBase* EventFactory::prepareTask (const Event& event)
{
    // The kind alone decides the cast, so an event marked integer must really be an IntEvent.
    switch (event.kind)
    {
        case Event::integer:
        {
            auto* task = intPool.acquire();
            task->event = static_cast<const IntEvent&> (event);
            return task;
        }
        case Event::string:
        {
            auto* task = stringPool.acquire();
            task->event = static_cast<const StringEvent&> (event);
            return task;
        }
        default:
        {
            // Any other kind is reduced to its id; nothing else of the event is copied.
            auto* task = actionPool.acquire();
            task->event = ActionEvent (event.id);
            return task;
        }
    }
}

void EventFactory::receiveDispatch (EventDispatchBase& task, LinkableTaskFactory* origin)
{
    post (task.getEvent(), origin);
}
