#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

#include <juce_audio_processors/juce_audio_processors.h>

// A few facts about the host that change how the audio side behaves, fixed at
// construction. Instance domain; read without a lock by the audio and message
// threads.
class HostInfo : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::hostInfo(); }

    // The running host, as JUCE detects it, and the path of its executable.
    HostInfo();
    HostInfo (juce::PluginHostType::HostType hostType, const juce::String& hostExecutablePath);

    int flStudioMode = 0;
    bool isFlStudio = false;
    // FL Studio, or a host whose executable's file name contains "maschine" (any case).
    bool refreshesBusLayouts = false;
    // Any Ableton Live version.
    bool needsDelayCompensationFix = false;
};
