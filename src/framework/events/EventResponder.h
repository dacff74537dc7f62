#pragma once

#include "framework/events/Event.h"

class AbstractEventDispatcher;

// Base of the objects that receive events. It remembers the dispatcher it
// registered with and leaves it when destroyed; a dispatcher that goes first
// clears that pointer. Used on the thread of the dispatcher it registers with.
class EventResponder
{
public:
    EventResponder() = default;
    virtual ~EventResponder();

    EventResponder (const EventResponder&) = delete;
    EventResponder& operator= (const EventResponder&) = delete;

    virtual void handleEvent (const Event&) {}

    AbstractEventDispatcher* getDispatcher() const { return dispatcher; }

private:
    friend class AbstractEventDispatcher;
    AbstractEventDispatcher* dispatcher = nullptr;
};
