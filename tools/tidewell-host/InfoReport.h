#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// What a host learns about a loaded plug-in: identity, buses and the layouts
// it accepts, latency, parameters; printed as one JSON object.
//
// The layouts are probed first, while the plug-in is not prepared (a VST3
// plug-in can only be asked then). Latency is read after prepareToPlay and
// again after two blocks and a pause on the message loop, because plug-ins
// report a changed latency asynchronously. Message thread only.
class InfoReport
{
public:
    static constexpr int settleTimeMs = 250;

    explicit InfoReport (juce::AudioPluginInstance& plugin);

    // Everything up to and including the two blocks.
    void collectBeforeSettling();

    // After settleTimeMs on the message loop: the final latency, then the
    // plug-in is released. Returns the report.
    juce::String finish();

private:
    juce::var describeBuses() const;
    juce::var describeLayouts() const;
    juce::var describeParameters() const;

    juce::AudioPluginInstance& plugin;
    juce::DynamicObject::Ptr report { new juce::DynamicObject() };
    juce::DynamicObject::Ptr latency { new juce::DynamicObject() };
};
