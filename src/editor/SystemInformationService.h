#pragma once

#include "framework/services/ServiceProviderCarrier.h"

class AudioProcessorBase;

// Facts about the running host and machine for the system-information dialog
// and the host-specific decisions of the processor. Instance domain.
class SystemInformationService : public Service, public ServiceProviderCarrier
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::systemInformationService(); }

    explicit SystemInformationService (const ServiceProvider& provider);

    // juce::PluginHostType's code for the running host, computed once per process.
    static int getHostType();

    AudioProcessorBase* getProcessor() const { return processor; }

private:
    AudioProcessorBase* processor = nullptr;
};
