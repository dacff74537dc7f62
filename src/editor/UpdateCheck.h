#pragma once

#include "framework/ServiceProviderCarrier.h"

// Asks the maker's server whether a newer version exists. Runs on its own
// worker thread, started the first time an editor of the instance is set up.
class UpdateCheck : public Service, public ServiceProviderCarrier
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::updateCheck(); }

    explicit UpdateCheck (const ServiceProvider& provider) : ServiceProviderCarrier (provider) {}

    bool isStarted() const { return started; }
    void markStarted() { started = true; }

private:
    bool started = false;
};
