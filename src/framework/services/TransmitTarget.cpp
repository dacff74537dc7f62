#include "framework/services/TransmitTarget.h"

#include "state/dispatch/StateModelUpdateFactory.h"

#include <juce_events/juce_events.h>

void TransmitTarget::transmit (const StateUpdateContext& context, std::shared_ptr<const StateModel> document) const
{
    const bool onMessageThread = juce::MessageManager::existsAndIsCurrentThread();

    // Without a processor (a registry set up for tests or tools) there is no
    // audio route, and no other thread to race with.

    if ((onMessageThread || audioUpdateFactory == nullptr || audioLock == nullptr) && directUpdateFactory != nullptr)
    {
        directUpdateFactory->postRootUpdate (context, std::move (document));
        return;
    }

    if (audioUpdateFactory == nullptr || audioLock == nullptr)
        return;

    // The audio context's generation, which the post reads, belongs to
    // whoever holds the callback lock.
    const juce::ScopedLock lock (*audioLock);
    audioUpdateFactory->postRootUpdate (context, std::move (document));
}
