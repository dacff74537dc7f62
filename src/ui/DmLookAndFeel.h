/*
 * Declares a service that is looked up under its own key and carries its provider, adding no
 * state.
 */
#pragma once

#include "framework/services/ServiceProviderCarrier.h"

// The editor's look-and-feel. Editor domain, message thread.
class DmLookAndFeel : public Service, public ServiceProviderCarrier
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::dmLookAndFeel(); }

    explicit DmLookAndFeel (const ServiceProvider& provider) : ServiceProviderCarrier (provider) {}
};
