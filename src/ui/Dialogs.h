#pragma once

#include "framework/services/ServiceProviderCarrier.h"

// Overlay dialogs of the editor; the responder for message events. Editor domain, message thread.
class Dialogs : public Service, public ServiceProviderCarrier
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::dialogs(); }

    explicit Dialogs (const ServiceProvider& provider) : ServiceProviderCarrier (provider) {}
};
