/*
 * Adds parameters to addresses and supplies the ones that describe the product and the system.
 */
#include "editor/web/WebLinks.h"

#include "editor/ProductNames.h"

juce::URL withUrlParameters (const juce::URL& base, const UrlParameterMap& first,
                             const UrlParameterMap& second, const UrlParameterMap& third)
{
    auto url = base;
    // withParameter returns a changed copy and appends, so a key found in two maps appears twice
    // in the address.
    for (const auto* map : { &first, &second, &third })
        for (const auto& [key, value] : *map)
            url = url.withParameter (key, value);
    return url;
}

const UrlParameterMap& WebLinks::productParameters()
{
    // A function-local static is initialised once, even when several threads arrive together.
    static const UrlParameterMap parameters {
        { "product", productNameWithMajorVersion() },
        { "version", JucePlugin_VersionString },
        { "system", juce::SystemStats::getOperatingSystemName() },
    };
    return parameters;
}
