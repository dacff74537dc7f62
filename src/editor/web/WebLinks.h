#pragma once

#include <juce_core/juce_core.h>

#include <map>

using UrlParameterMap = std::map<juce::String, juce::String>;

// The base address with every pair of `first`, then of `second`, then of
// `third` added as parameters, each map in key order.
juce::URL withUrlParameters (const juce::URL& base, const UrlParameterMap& first,
                             const UrlParameterMap& second, const UrlParameterMap& third);

// The parameters the editor adds to every website address it opens, and that
// every request to the connect service carries.
struct WebLinks
{
    // "product" (the product name with its major version), "version" and
    // "system" (the operating system's name); built on first use, kept for the
    // life of the process. Any thread.
    static const UrlParameterMap& productParameters();
};
