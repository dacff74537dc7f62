/*
 * Sends show and hide events through a dispatcher and checks the list that the notification
 * service keeps. A show looks up the creator for the id and sorts the new notification in by
 * priority, lowest first; a hide removes it, and the listeners are told afterwards. Counting live
 * notifications and listener calls tells a real change from an event that was ignored. The service
 * registers with the dispatcher when it is built and leaves it when destroyed, so the rig has to
 * exist first and outlive it.
 */
#include "editor/ProductNotifications.h"
#include "framework/events/EventDispatcher.h"
#include "framework/events/Event.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Raises a shared counter when built and lowers it when destroyed, so a test sees whether the list
// made a second object or really freed one.
class Shown : public Notification
{
public:
    Shown (int i, int p, int& alive) : id (i), priority (p), count (alive) { ++count; }
    ~Shown() override { --count; }
    int getId() const override { return id; }
    int getPriority() const override { return priority; }

private:
    int id, priority;
    int& count;
};

// Notifications with creators for ids 1 to 4; id 3 and 4 share priority 5,
// id 1 has 9, id 2 has 1.
class TestNotifications : public Notifications
{
public:
    explicit TestNotifications (const ServiceProvider& provider) : Notifications (provider)
    {
        // The capture copies the priority under its own name because C++17 does not let a lambda
        // capture a structured binding directly.
        for (const auto& [id, priority] : std::vector<std::pair<int, int>> { { 1, 9 }, { 2, 1 }, { 3, 5 }, { 4, 5 } })
            addCreator (id, [this, priority = priority] (int i) { return std::make_unique<Shown> (i, priority, alive); });
    }

    std::vector<int> shownIds() const
    {
        std::vector<int> ids;
        for (int i = 0; i < getNumActive(); ++i)
            ids.push_back (getActive (i)->getId());
        return ids;
    }

    int alive = 0;
};

// Counts the call before running the hook, since the hook may remove this listener or destroy the
// service.
struct Listener : public AbstractBroadcaster<NotificationsListener>::Listener
{
    void notificationsChanged() override
    {
        ++calls;
        if (onChange)
            onChange();
    }
    int calls = 0;
    std::function<void()> onChange;
};

struct Rig
{
    Rig()
    {
        // The raw pointer is taken before the move, after which the provider owns the dispatcher.
        // The key is the abstract type's, under which the service looks it up.
        auto owned = std::make_unique<EventDispatcher>();
        dispatcher = owned.get();
        provider.fillServiceOwned (ServiceDomain::instance, std::move (owned), ServiceKeys::abstractEventDispatcher());
    }

    void show (int id) { dispatcher->dispatch (IntEvent (EventIds::showNotification, id)); }
    void hide (int id) { dispatcher->dispatch (IntEvent (EventIds::hideNotification, id)); }

    ServiceProvider provider;
    AbstractEventDispatcher* dispatcher = nullptr;
};
} // namespace

TEST (Notifications, showAndHideEventsKeepTheListSortedByPriorityInTheOrderShown)
{
    Rig rig;
    TestNotifications notifications (rig.provider);
    Listener listener;
    notifications.addListener (&listener);

    rig.show (1);
    rig.show (3);
    rig.show (2);
    rig.show (4);
    // The priorities 9, 5, 1, 5 arrive in this order and sort to 1, 5, 5, 9.
    EXPECT_EQ (notifications.shownIds(), (std::vector<int> { 2, 3, 4, 1 }));   // 3 and 4 tie: shown order
    EXPECT_EQ (listener.calls, 4);

    // Already shown: no second one, but the listeners hear again.
    rig.show (3);
    EXPECT_EQ (notifications.shownIds(), (std::vector<int> { 2, 3, 4, 1 }));
    EXPECT_EQ (notifications.alive, 4);
    EXPECT_EQ (listener.calls, 5);

    rig.hide (3);
    EXPECT_EQ (notifications.shownIds(), (std::vector<int> { 2, 4, 1 }));
    EXPECT_EQ (notifications.alive, 3);
    EXPECT_EQ (listener.calls, 6);

    // Nothing to show or hide: nothing changes and nobody is told.
    rig.show (7);
    // Id 7 above has no creator, and id 3 was hidden before.
    rig.hide (3);
    rig.dispatcher->dispatch (IntEvent (11, 1));
    EXPECT_EQ (notifications.shownIds(), (std::vector<int> { 2, 4, 1 }));
    EXPECT_EQ (listener.calls, 6);
}

TEST (Notifications, theProductRegistersNoCreatorSoAShowChangesNothing)
{
    Rig rig;
    ProductNotifications notifications (rig.provider);
    // The service does listen, so the empty list below comes from the lack of a creator and not
    // from an event that never arrived.
    EXPECT_EQ (rig.dispatcher->getNumListeners (EventIds::showNotification), 1);
    EXPECT_EQ (rig.dispatcher->getNumListeners (EventIds::hideNotification), 1);
    Listener listener;
    notifications.addListener (&listener);
    rig.show (1);
    EXPECT_EQ (notifications.getNumActive(), 0);
    EXPECT_EQ (listener.calls, 0);
}

TEST (Notifications, listenersMayLeaveDuringTheCallAndTheServiceLeavesTheDispatcherWhenItGoes)
{
    Rig rig;
    int alive = 0;
    {
        auto notifications = std::make_unique<TestNotifications> (rig.provider);
        Listener first, second, third;
        notifications->addListener (&first);
        notifications->addListener (&second);
        notifications->addListener (&third);
        // The first listener removes itself and the second while the round is running: the second
        // must be skipped and the third still reached.
        first.onChange = [&] { notifications->removeListener (&first); notifications->removeListener (&second); };

        rig.show (1);
        EXPECT_EQ (first.calls, 1);
        EXPECT_EQ (second.calls, 0);
        EXPECT_EQ (third.calls, 1);

        // Destroyed by a listener in the middle of telling them.
        Listener last;
        notifications->addListener (&last);
        // The count is read before the reset, as it goes with the service. It is 2 because the
        // notifications 1 and 2 are both up by then.
        third.onChange = [&] { alive = notifications->alive; notifications.reset(); };
        rig.show (2);
        EXPECT_EQ (notifications, nullptr);
        EXPECT_EQ (alive, 2);
        EXPECT_EQ (last.calls, 0);
        // The dying service has taken itself out of the listener, which therefore keeps no link to
        // it.
        EXPECT_TRUE (last.getBroadcasters().empty());
    }
    EXPECT_EQ (rig.dispatcher->getNumListeners (EventIds::showNotification), 0);
    EXPECT_EQ (rig.dispatcher->getNumListeners (EventIds::hideNotification), 0);
    rig.show (1);   // reaches nobody
}
