#pragma once

#include "framework/services/ServiceProviderCarrier.h"

// Notifications the editor shows (a newer version, a failed load, ...).
// Message domain; copied into the editor domain.
class ProductNotifications : public Service, public ServiceProviderCarrier
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::notifications(); }

    explicit ProductNotifications (const ServiceProvider& provider) : ServiceProviderCarrier (provider) {}
};
