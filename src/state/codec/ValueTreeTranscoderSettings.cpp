/*
 * Settles which registry the settings use, then ties their entry in it to construction and
 * destruction.
 */
#include "state/codec/ValueTreeTranscoderSettings.h"

ValueTreeTranscoderSettings::ValueTreeTranscoderSettings (std::shared_ptr<ServiceProvider> providerToUse)
    : provider (providerToUse != nullptr ? std::move (providerToUse) : std::make_shared<ServiceProvider>())
{
    provider->fillService (ServiceDomain::instance, this);
}

ValueTreeTranscoderSettings::~ValueTreeTranscoderSettings()
{
    // An entry that now belongs to another settings object is left in place.
    if (provider->getService<ValueTreeTranscoderSettings> (ServiceDomain::instance) == this)
        provider->removeService (ServiceDomain::instance, serviceKey());
}
