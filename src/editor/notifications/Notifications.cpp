/*
 * Turns show and hide events into a sorted list of owned notifications. A show event looks up the
 * creator for its id, adds what it makes and passes through sortAndNotify(), which a successful
 * hide also ends in, so listeners find the list already in order. Creators have to be added before
 * the event that needs them arrives.
 */
#include "editor/notifications/Notifications.h"

#include "framework/events/AbstractEventDispatcher.h"
#include "framework/events/Event.h"

#include <algorithm>

Notifications::Notifications (const ServiceProvider& provider)
    : ServiceProviderCarrier (provider),
      dispatcher (provider.getService<AbstractEventDispatcher> (ServiceDomain::instance))
{
    creators.max_load_factor (1.0f);
    creators.reserve (8);
    jassert (dispatcher != nullptr);
    if (dispatcher != nullptr)
    {
        dispatcher->addListener (this, EventIds::showNotification);
        dispatcher->addListener (this, EventIds::hideNotification);
    }
}

Notifications::~Notifications()
{
    // Removing an element deletes it; the notifications go before the creators that made them.
    for (int i = active.size(); --i >= 0;)
        active.remove (i);
    creators.clear();
    if (dispatcher != nullptr && getDispatcher() == dispatcher)
        dispatcher->removeListener (this);
}

void Notifications::addCreator (int id, Creator creator)
{
    creators[id] = std::move (creator);
}

std::unique_ptr<Notification> Notifications::createNotification (int id)
{
    const auto found = creators.find (id);
    // An empty function counts as no creator, because calling it would throw.
    if (found == creators.end() || ! found->second)
        return {};
    return found->second (id);
}

void Notifications::handleEvent (const Event& event)
{
    if (event.id == EventIds::showNotification)
        show (event.getIntValue());
    else if (event.id == EventIds::hideNotification)
        hide (event.getIntValue());
}

void Notifications::show (int id)
{
    // An id that is already shown is not created again, but the list is still sorted by the
    // current priorities and the listeners are told.
    const bool shown = std::any_of (active.begin(), active.end(), [id] (Notification* n) { return n->getId() == id; });
    if (! shown)
    {
        auto created = createNotification (id);
        if (created == nullptr)
            return;
        active.add (created.release());
    }
    sortAndNotify();
}

void Notifications::hide (int id)
{
    for (int i = 0; i < active.size(); ++i)
    {
        if (active.getUnchecked (i)->getId() == id)
        {
            active.remove (i);   // the storage shrinks when less than half is used
            sortAndNotify();
            // An id that is not in the list ends the loop without telling the listeners.
            return;
        }
    }
}

void Notifications::sortAndNotify()
{
    // Priorities 5, 1, 5 become 1, 5, 5, with the two fives in their former order.
    if (active.size() > 1)
        std::stable_sort (active.begin(), active.end(),
                          [] (Notification* a, Notification* b) { return a->getPriority() < b->getPriority(); });

    callListenersWith ([] (NotificationsListener& listener) { listener.notificationsChanged(); });
}
