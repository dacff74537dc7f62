#pragma once

#include "framework/services/ServiceProviderCarrier.h"

// How a product shapes the parts every editor has ("UiFactory", editor
// domain). The editor base asks it, once per editor during the start-up and
// before the content is built, to apply the product's colours. Message thread.
class UiFactory : public Service, public ServiceProviderCarrier
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::uiFactory(); }

    explicit UiFactory (const ServiceProvider& provider) : ServiceProviderCarrier (provider) {}

    // Hands the product's colours to the editor's look-and-feel; nothing here.
    virtual void applyAccentColour() {}
};
