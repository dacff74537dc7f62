#pragma once

#include "framework/services/ServiceProviderCarrier.h"

// Registry of the controls bound to state members. Editor domain, message thread.
class StateControls : public Service, public ServiceProviderCarrier
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::stateControls(); }

    explicit StateControls (const ServiceProvider& provider) : ServiceProviderCarrier (provider) {}
};
