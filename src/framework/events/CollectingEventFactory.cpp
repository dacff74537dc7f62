/*
 * Routes dialog messages by two flags, enabled and collecting, while events with another id pass
 * straight through. A message is posted normally, handed to the primary factory or kept as a
 * prepared task. One mutex guards the decision and the kept list, and it is released before
 * anything is delivered.
 */
#include "framework/events/CollectingEventFactory.h"

CollectingEventFactory::CollectingEventFactory (AbstractEventDispatcher& dispatcher, EventFactory* primary)
    : EventFactory (dispatcher, primary), ownDispatcher (dispatcher), primaryFactory (primary)
{
    collected.ensureStorageAllocated (maxCollected);
    ownDispatcher.addListener (this, messageId);
}

CollectingEventFactory::~CollectingEventFactory()
{
    const std::lock_guard<std::mutex> guard (mutex);
    for (auto* task : collected)
        task->dispose();
    collected.clear();
}

void CollectingEventFactory::post (const Event& event, LinkableTaskFactory* origin)
{
    if (event.id != messageId)
    {
        EventFactory::post (event, origin);
        return;
    }

    enum class Route { ordinary, primary, kept };
    auto route = Route::kept;
    {
        // Deciding and keeping share one lock: if stopCollecting ran between them, it would miss
        // the message and leave it unposted.
        const std::lock_guard<std::mutex> guard (mutex);
        if (enabled && ! collecting.load())
            route = Route::ordinary;
        else if (primaryFactory != nullptr)
            route = Route::primary;
        else
            collect (event);
    }

    // Outside the mutex: either path may deliver at once through an immediate queue.
    if (route == Route::ordinary)
        EventFactory::post (event, origin);
    else if (route == Route::primary)
        primaryFactory->post (event, origin);
}

void CollectingEventFactory::handleEvent (const Event& event)
{
    if (event.id != messageId || primaryFactory != nullptr || ! collecting.load())
        return;

    const std::lock_guard<std::mutex> guard (mutex);
    // Tested again under the mutex because stopCollecting may have run since the unlocked test
    // above.
    if (collecting.load())
        collect (event);
}

void CollectingEventFactory::collect (const Event& event)
{
    // The first 100 messages are kept; the 101st is dropped before a task is prepared for it.
    if (collected.size() < maxCollected)
        collected.add (prepareTask (event));
}

void CollectingEventFactory::startCollecting()
{
    const std::lock_guard<std::mutex> guard (mutex);
    collecting = true;
}

void CollectingEventFactory::stopCollecting()
{
    juce::Array<EventDispatchBase*> toPost;
    {
        const std::lock_guard<std::mutex> guard (mutex);
        collecting = false;
        // While disabled, the kept messages stay in the list until a later call finds the factory
        // enabled.
        if (! enabled)
            return;

        toPost.swapWith (collected);
        collected.ensureStorageAllocated (maxCollected);
    }

    // Handed over without the mutex, since a delivery that comes back to this factory would lock
    // it a second time.
    for (auto* task : toPost)
    {
        task->target = target;
        task->primary = primary;
        task->origin = primary;
        handToQueue (*task);
    }
}

int CollectingEventFactory::getNumCollected() const
{
    const std::lock_guard<std::mutex> guard (mutex);
    return collected.size();
}
