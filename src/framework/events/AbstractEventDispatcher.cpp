/*
 * Keeps one responder list per event id and walks it by index during delivery. Each running
 * delivery registers the address of its index with the list, so adding or removing responders from
 * inside a handler can correct it; a list that is destroyed marks those indexes instead, which
 * ends the loops. Responder and dispatcher clear the link between them on destruction, so either
 * may go first.
 */
#include "framework/events/AbstractEventDispatcher.h"

EventResponder::~EventResponder()
{
    if (dispatcher != nullptr)
        dispatcher->removeListener (this);
}

AbstractEventDispatcher::ListenerList::~ListenerList()
{
    // Delivery loops still running on this list stop at once.
    for (auto* position : iterationPositions)
        *position = destroyedMarker;
}

AbstractEventDispatcher::~AbstractEventDispatcher()
{
    for (auto& entry : lists)
        for (auto* responder : entry.second.responders)
            if (responder->dispatcher == this)
                responder->dispatcher = nullptr;

    lists.clear();
}

void AbstractEventDispatcher::addListener (EventResponder* responder, int id)
{
    if (responder == nullptr)
        return;

    auto& list = lists[id];
    responder->dispatcher = this;
    // Delivery then allocates nothing for the usual nesting depths.
    list.iterationPositions.ensureStorageAllocated (nestingRoom);

    if (list.responders.contains (responder))
        return;

    const auto oldCount = list.count;
    list.responders.add (responder);
    ++list.count;

    for (auto* position : list.iterationPositions)
        if (*position >= oldCount)
            ++*position;
}

void AbstractEventDispatcher::removeListener (EventResponder* responder)
{
    for (auto it = lists.begin(); it != lists.end();)
    {
        auto& list = it->second;
        const auto index = list.responders.indexOf (responder);

        if (index >= 0)
        {
            list.responders.remove (index);
            --list.count;

            // Loops at or past the removed slot step back by one. With A, B, C and B at index 1
            // removing itself, the index drops to 0, C moves to 1, and the loop's own increment
            // then lands on C.
            for (auto* position : list.iterationPositions)
                if (*position >= index)
                    --*position;
        }

        // An emptied list is erased at once, and its destructor stops the loops still on it.
        if (list.count <= 0)
            it = lists.erase (it);
        else
            ++it;
    }

    if (responder != nullptr && responder->dispatcher == this)
        responder->dispatcher = nullptr;
}

void AbstractEventDispatcher::dispatch (const Event& event)
{
    auto found = lists.find (event.id);
    if (found == lists.end())
        return;

    // Keeps the loop's position registered for exactly as long as it runs,
    // also when a responder throws.
    struct PositionGuard
    {
        PositionGuard (ListenerList& l, int& p) : list (l), position (p) { list.iterationPositions.add (&position); }
        ~PositionGuard()
        {
            if (position != destroyedMarker) // else the list is gone, and with it the entry
                list.iterationPositions.removeFirstMatchingValue (&position);
        }

        ListenerList& list;
        int& position;
    };

    auto& list = found->second;
    int position = 0;
    const PositionGuard guard { list, position };

    // The count is read again on each pass, so a responder appended during the delivery still
    // receives this event.
    while (position < list.count)
    {
        list.responders.getUnchecked (position)->handleEvent (event);

        // The handler may have emptied the list, so this test comes before anything in it is
        // touched again.
        if (position == destroyedMarker)
            return;

        ++position;
    }
}

int AbstractEventDispatcher::getNumListeners (int id) const
{
    auto found = lists.find (id);
    return found != lists.end() ? found->second.count : 0;
}
