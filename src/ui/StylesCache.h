#pragma once

#include "framework/services/ServiceProviderCarrier.h"

// Memoised style-sheet lookups, emptied when the styles change. Editor domain, message thread.
class StylesCache : public Service, public ServiceProviderCarrier
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::stylesCache(); }

    explicit StylesCache (const ServiceProvider& provider) : ServiceProviderCarrier (provider) {}
};
