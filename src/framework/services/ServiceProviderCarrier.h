#pragma once

#include "framework/services/ServiceProvider.h"

// Mix-in for components that keep the instance's registry handle. The handle
// is not owned.
class ServiceProviderCarrier
{
public:
    explicit ServiceProviderCarrier (const ServiceProvider& provider) : serviceProvider (&provider) {}
    virtual ~ServiceProviderCarrier() = default;

    const ServiceProvider& getServiceProvider() const { return *serviceProvider; }

protected:
    const ServiceProvider* serviceProvider;
};
