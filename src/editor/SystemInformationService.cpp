/*
 * Detects the host type on the first request and reuses it, while the audio processor pointer
 * stays null until filled.
 */
#include "editor/SystemInformationService.h"

#include "audio/processor/AudioProcessorBase.h"

SystemInformationService::SystemInformationService (const ServiceProvider& provider)
    : ServiceProviderCarrier (provider)
{
    provider.fillServiceDelayed (processor, ServiceDomain::audio);
}

int SystemInformationService::getHostType()
{
    static const int type = (int) juce::PluginHostType().type;
    return type;
}
