#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"
#include "state/zones/LocalZoneContext.h"
#include "state/dispatch/StateModelTreeTargetProvider.h"

#include <functional>

// What a domain's state-update tasks act on: the domain's document root, its
// id table, the generation of the document (raised by every root update, so
// that work made against a replaced document is dropped) and the disposer
// that takes the payloads of finished tasks. One per domain, touched only by
// that domain's thread.
class StateModelUpdateFactoryContext : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::stateModelUpdateFactoryContext(); }

    // (receiver generation, task generation, model id) -> true drops a simple
    // modification of an older generation.
    using StaleFilter = std::function<bool (int32_t, int32_t, int32_t)>;

    StateModelUpdateFactoryContext (StateModel* documentRoot, StateModelTreeTargetProvider& provider,
                                    int32_t startGeneration, Disposer* documentDisposer)
        : root (documentRoot), targetProvider (&provider), generation (startGeneration), disposer (documentDisposer)
    {
    }

    // Without a document disposer, payloads are freed at once.
    Disposer& getDisposer() const { return disposer != nullptr ? *disposer : LocalZoneContext::getInstance().getDisposer(); }

    StateModel* root;
    StateModelTreeTargetProvider* targetProvider;
    int32_t generation;
    Disposer* disposer;
    StaleFilter staleFilter;
};
