#pragma once

#include "framework/services/ServiceProviderCarrier.h"

// Base of the processing nodes. A node looks up the services it needs in its
// constructor and keeps plain pointers, so nothing is looked up while audio
// runs. Owned by whoever creates it (the registry for registered nodes);
// processes on the audio thread.
class AudioNode : public ServiceProviderCarrier
{
public:
    explicit AudioNode (const ServiceProvider& provider) : ServiceProviderCarrier (provider) {}
    ~AudioNode() override = default;
};
