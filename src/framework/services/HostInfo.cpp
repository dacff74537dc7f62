/*
 * Derives the host flags once from a host type and an executable path. The default constructor
 * only detects these two and delegates, so passing them in directly gives the same decisions for a
 * chosen host.
 */
#include "framework/services/HostInfo.h"

namespace
{
bool isAbletonLive (juce::PluginHostType::HostType type)
{
    using H = juce::PluginHostType;
    switch (type)
    {
        case H::AbletonLive6: case H::AbletonLive7: case H::AbletonLive8: case H::AbletonLive9:
        case H::AbletonLive10: case H::AbletonLive11: case H::AbletonLiveGeneric:
            return true;
        default:
            return false;
    }
}
} // namespace

HostInfo::HostInfo()
    : HostInfo (juce::PluginHostType().type, juce::PluginHostType::getHostPath())
{
}

HostInfo::HostInfo (juce::PluginHostType::HostType hostType, const juce::String& hostExecutablePath)
{
    isFlStudio = hostType == juce::PluginHostType::FruityLoops;
    flStudioMode = isFlStudio ? 1 : 0;
    needsDelayCompensationFix = isAbletonLive (hostType);

    // Only the executable's own name counts, not the folders above it.
    const auto fileName = hostExecutablePath.substring (hostExecutablePath.lastIndexOfChar ('/') + 1);
    // The name starts after the last '/': "/maschine/host" gives "host" and does not match.
    // Without a '/' the index is -1, so the whole text counts.
    refreshesBusLayouts = isFlStudio || fileName.containsIgnoreCase ("maschine");
}
