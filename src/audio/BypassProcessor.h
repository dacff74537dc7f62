#pragma once

#include "audio/AudioNode.h"
#include "audio/Port.h"
#include "framework/Service.h"
#include "framework/ServiceKeys.h"

#include <juce_audio_basics/juce_audio_basics.h>

// The host bypass as a soft crossfade between the processed output and a
// dry copy of the input. The block loop decides per sub-block which path
// runs and reads the run counters below; the crossfade curve itself and the
// delayed dry copy are this node's. Audio domain; audio thread.
//
// Until the crossfade is filled in, this node is not registered and the
// block loop processes every sub-block.
class BypassProcessor : public AudioNode, public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::bypassProcessor(); }

    explicit BypassProcessor (const ServiceProvider& provider) : AudioNode (provider) {}

    // Copies input channels 0 and 1 (0 twice for a mono buffer) into the dry copy.
    void copyDry (const juce::AudioBuffer<float>& buffer, int offset, int numSamples) noexcept;
    // Delays the dry copy by the current latency.
    void delayDry (int numSamples, int latency) noexcept;
    // Silences the input of the sub-block.
    void muteInput (juce::AudioBuffer<float>& buffer, int offset, int numSamples) noexcept;
    // Fades the input of the sub-block along the wet curve.
    void fadeInput (juce::AudioBuffer<float>& buffer, int offset, int numSamples) noexcept;
    // Crossfades the output with the dry copy; delayed moves the gains by the latency.
    void crossfade (juce::AudioBuffer<float>& buffer, int offset, int numSamples, int latency, bool delayed) noexcept;
    // Replaces the output with the dry copy.
    void copyDryToOutput (juce::AudioBuffer<float>& buffer, int offset, int numSamples) const noexcept;

    bool bypassRequested = false;
    float position = 1.0f;          // 1 fully processed, 0 fully bypassed
    float lastWetGain = 1.0f;
    juce::uint64 processedRun = 0;  // consecutive samples at position 1
    juce::uint64 bypassedRun = 0;   // consecutive samples at position 0
    bool equalPower = false;
    int dryDelayLength = 0;
    StereoPort dry;

private:
    JUCE_DECLARE_NON_COPYABLE (BypassProcessor)
};
