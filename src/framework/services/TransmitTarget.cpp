#include "framework/services/TransmitTarget.h"

#include "state/dispatch/StateModelUpdateFactory.h"

#include <juce_events/juce_events.h>

void TransmitTarget::transmit (const StateUpdateContext& context, std::shared_ptr<const StateModel> document,
                               const StateModelTreeTargetProvider* documentNodes) const
{
    const bool onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
    int32_t generation = 0;

    // Without a processor (a registry set up for tests or tools) there is no
    // audio route, and no other thread to race with.

    if ((onMessageThread || audioUpdateFactory == nullptr || audioLock == nullptr) && directUpdateFactory != nullptr)
    {
        generation = directUpdateFactory->postRootUpdate (context, std::move (document));
    }
    else if (audioUpdateFactory != nullptr && audioLock != nullptr)
    {
        // The audio context's generation, which the post reads, belongs to
        // whoever holds the callback lock.
        const juce::ScopedLock lock (*audioLock);
        generation = audioUpdateFactory->postRootUpdate (context, std::move (document));
    }
    else
    {
        return;
    }

    // Outside the lock: the listener tells the host, which may call back.
    if (loadListener != nullptr && documentNodes != nullptr)
        loadListener->documentSent (*documentNodes, generation);
}
