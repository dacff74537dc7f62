#pragma once

#include "framework/events/EventFactory.h"

#include <atomic>

// An event factory that holds back messages for dialogs (id 2) until the
// editor's dialog service can show them: while collecting (from construction
// until stopCollecting), or while disabled, such messages are kept, at most
// maxCollected of them; later ones are dropped. A bound factory passes them
// to its primary instead. As a responder of its own dispatcher it also keeps
// the messages other factories deliver there while it collects. stopCollecting
// posts the kept messages in their order. Kept messages that are never posted
// go back to their pools when the factory goes. Any thread.
class CollectingEventFactory : public EventFactory, public EventResponder
{
public:
    static constexpr int messageId = EventIds::message;
    static constexpr int maxCollected = 100;

    explicit CollectingEventFactory (AbstractEventDispatcher& dispatcher, EventFactory* primaryFactory = nullptr);
    ~CollectingEventFactory() override;

    void post (const Event& event, LinkableTaskFactory* origin = nullptr) override;
    using EventFactory::post;

    void handleEvent (const Event& event) override;

    void startCollecting();
    void stopCollecting();

    bool isCollecting() const { return collecting.load(); }
    int getNumCollected() const;

private:
    // Keeps a copy of the message unless maxCollected are held. Under the mutex.
    void collect (const Event& event);

    AbstractEventDispatcher& ownDispatcher;
    EventFactory* primaryFactory;
    std::atomic<bool> collecting { true };
    juce::Array<EventDispatchBase*> collected;
};
