#include "editor/sysinfo/BuildInfo.h"

// Written at build time by cmake/BuildRevision.cmake; this file is compiled
// again whenever the revision changes.
#include "BuildRevision.h"

juce::String BuildInfo::revision()
{
    return TIDEWELL_BUILD_REVISION;
}

juce::String BuildInfo::hash()
{
    return revision().substring (0, 10);
}

juce::String BuildInfo::architecture()
{
#if defined(__x86_64__)
    return "Linux Intel x86_64";
#elif defined(__aarch64__)
    return "Linux ARM aarch64";
#else
    return "Linux";
#endif
}

juce::String BuildInfo::timestamp()
{
    return juce::String (__DATE__) + ", " + __TIME__;
}
