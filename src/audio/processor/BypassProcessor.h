#pragma once

#include "audio/delays/AlignedFloatBuffer.h"
#include "audio/processor/AudioNode.h"
#include "audio/delays/LatencyCompensationDelay.h"
#include "audio/processor/Port.h"
#include "audio/math/SamplerateListener.h"
#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"
#include "state/model/AbstractBroadcaster.h"

#include <juce_audio_basics/juce_audio_basics.h>

// The host bypass as a click-free 2 ms crossfade along a quintic curve
// between the processed output and a dry copy of the input. The dry copy is
// delayed by the processor's latency, and so are the crossfade gains, so the
// fade happens on the audio that was playing when the bypass was switched.
// The block loop decides per sub-block which path runs and reads the run
// counters below; the curve, the gain histories and the dry delay are this
// node's.
//
// Audio domain. The block-loop operations run on the audio thread;
// sampleRateChanged and reset on the thread that prepares or resets the
// processor.
class BypassProcessor : public AudioNode,
                        public AbstractBroadcaster<SamplerateListener>::Listener,
                        public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::bypassProcessor(); }

    static constexpr double fadeSeconds = 0.002;
    static constexpr double dryDelaySeconds = 0.016;

    explicit BypassProcessor (const ServiceProvider& provider);
    ~BypassProcessor() override = default;

    // Sizes the dry delay and the gain histories for the rate, then resets.
    void sampleRateChanged (double rate) override;

    // Jumps to the resting state of the current request: fully processed, or
    // fully bypassed with the effect path silent.
    void reset() noexcept;

    // Copies input channels 0 and 1 (0 twice for a mono buffer) into the dry copy.
    void copyDry (const juce::AudioBuffer<float>& buffer, int offset, int numSamples) noexcept;
    // Puts input channels 0 and 1 (0 twice for a mono buffer) straight into
    // the dry delay's history, for a sub-block that reads no dry copy: the
    // delay is left as copyDry and delayDry would leave it.
    void recordDry (const juce::AudioBuffer<float>& buffer, int offset, int numSamples) noexcept;
    // Delays the dry copy by the current latency.
    void delayDry (int numSamples, int latency) noexcept;
    // Silences the input of the sub-block.
    void muteInput (juce::AudioBuffer<float>& buffer, int offset, int numSamples) noexcept;
    // Fades the input of the sub-block along the wet curve, without moving
    // the crossfade position.
    void fadeInput (juce::AudioBuffer<float>& buffer, int offset, int numSamples) noexcept;
    // Moves the crossfade on by numSamples and mixes the dry copy into the
    // output; delayed takes the gains of `latency` samples ago.
    void crossfade (juce::AudioBuffer<float>& buffer, int offset, int numSamples, int latency, bool delayed) noexcept;
    // Replaces the output with the dry copy.
    void copyDryToOutput (juce::AudioBuffer<float>& buffer, int offset, int numSamples) const noexcept;

    // The crossfade curve 6t^5 - 15t^4 + 10t^3: flat at both ends.
    static float curve (float t) noexcept { return ((6.0f * t - 15.0f) * t + 10.0f) * t * t * t; }

    // The crossfade position x: 1 fully processed, 0 fully bypassed.
    float getPosition() const noexcept { return positionOf (fadePosition); }
    bool isFullyProcessed() const noexcept { return fadePosition == fadeLength; }
    bool isFullyBypassed() const noexcept { return fadePosition == 0; }

    // Samples of a whole crossfade: trunc(rate × 2 ms), 88 at 44100 Hz.
    int getFadeLength() const noexcept { return fadeLength; }
    int getGainRingSize() const noexcept { return dryGains.getSize(); }
    int getDryDelayRingSize() const noexcept { return dryDelay.getRingSize(); }

    bool bypassRequested = false;
    float lastWetGain = 1.0f;
    juce::uint64 processedRun = 0;  // consecutive samples at position 1
    juce::uint64 bypassedRun = 0;   // consecutive samples at position 0
    bool equalPower = false;        // wet gain follows the square root of the curve
    int dryDelayLength = 0;         // samples the dry delay can hold
    StereoPort dry;

private:
    float positionOf (int samples) const noexcept { return (float) samples / (float) fadeLength; }
    // The fade position after `samplesAhead` more samples in the current direction.
    int fadePositionAhead (int samplesAhead) const noexcept;

    // The position counts samples rather than adding a step per sample, so
    // that the fade ends exactly on 0 and 1 after fadeLength samples.
    int fadeLength = 1;
    int fadePosition = 1;
    LatencyCompensationDelay dryDelay;
    AlignedFloatBuffer dryGains, wetGains;

    JUCE_DECLARE_NON_COPYABLE (BypassProcessor)
};
