#pragma once

#include "editor/notifications/Notification.h"
#include "framework/events/EventResponder.h"
#include "framework/services/ServiceProviderCarrier.h"
#include "state/model/AbstractBroadcaster.h"

#include <functional>
#include <memory>
#include <unordered_map>

class AbstractEventDispatcher;

// Told whenever the list of shown notifications changes.
class NotificationsListener
{
public:
    virtual ~NotificationsListener() = default;
    virtual void notificationsChanged() = 0;
};

// The notifications that are shown now, kept sorted by priority (stable:
// equal priorities stay in the order they were shown). Event 9 shows the
// notification whose id the event carries, made by the creator registered
// for that id (none: nothing happens); event 10 hides it. Listeners hear of
// every change. Subclasses register their creators in their constructors.
// Message domain ("Notifications"), copied into the editor domain; message
// thread, where the instance's events are dispatched.
class Notifications : public ServiceProviderCarrier,
                      public EventResponder,
                      public AbstractBroadcaster<NotificationsListener>,
                      public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::notifications(); }

    using Creator = std::function<std::unique_ptr<Notification> (int id)>;

    explicit Notifications (const ServiceProvider& provider);
    ~Notifications() override;

    virtual std::unique_ptr<Notification> createNotification (int id);

    void handleEvent (const Event& event) override;

    int getNumActive() const { return active.size(); }
    Notification* getActive (int index) const { return active[index]; }

protected:
    void addCreator (int id, Creator creator);

private:
    void show (int id);
    void hide (int id);
    void sortAndNotify();

    AbstractEventDispatcher* dispatcher = nullptr;
    std::unordered_map<int, Creator> creators;
    juce::OwnedArray<Notification> active;
};
