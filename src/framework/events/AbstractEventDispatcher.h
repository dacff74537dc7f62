#pragma once

#include "framework/events/EventResponder.h"
#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

#include <map>

// Delivers events to the responders registered for their id, in registration
// order. A responder may add or remove responders (itself included) during a
// delivery: running loops keep their positions on a stack that registration
// and removal adjust, so nobody is skipped or called twice. One per domain;
// no lock: used by the consumer thread of its domain's queues only (the
// message thread for the instance dispatcher, the processor's calling
// threads for the audio one).
class AbstractEventDispatcher : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::abstractEventDispatcher(); }

    AbstractEventDispatcher() = default;
    ~AbstractEventDispatcher() override;

    AbstractEventDispatcher (const AbstractEventDispatcher&) = delete;
    AbstractEventDispatcher& operator= (const AbstractEventDispatcher&) = delete;

    // Registers for `id` (once per id); the responder remembers this dispatcher.
    void addListener (EventResponder* responder, int id);
    // Removes the responder from every id.
    void removeListener (EventResponder* responder);

    void dispatch (const Event& event);

    int getNumListeners (int id) const;

private:
    static constexpr int destroyedMarker = -1000;
    static constexpr int nestingRoom = 8;

    struct ListenerList
    {
        ~ListenerList();

        int count = 0;
        juce::Array<EventResponder*> responders;
        juce::Array<int*, juce::DummyCriticalSection, nestingRoom> iterationPositions;
    };

    std::map<int, ListenerList> lists;
};
