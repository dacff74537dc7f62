/*
 * Keeps an integer fade position that moves one sample at a time towards processed or bypassed,
 * and derives from it the gains that mix the input copy with the output. copyDry has to take the
 * input before the effect overwrites the same buffer; delayDry then works on that copy. Among the
 * block operations only crossfade moves the position, so fadeInput must run before it to start
 * from the same point.
 */
#include "audio/processor/BypassProcessor.h"

#include "audio/math/AudioMath.h"

#include <algorithm>
#include <cmath>

// The class declares dry ahead of dryDelay, so dry is already built when it is passed here; keep
// that order.
BypassProcessor::BypassProcessor (const ServiceProvider& provider)
    : AudioNode (provider),
      dryDelay (provider, dry, dryDelaySeconds)
{
    if (auto* math = provider.getService<AudioMath> (ServiceDomain::instance))
        math->addListener (this);
}

void BypassProcessor::sampleRateChanged (double rate)
{
    dryDelayLength = (int) std::ceil (rate * dryDelaySeconds);

    // Strictly more than the longest delay plus one sub-block.
    dryGains.resize (dryDelayLength + portSize);
    wetGains.resize (dryDelayLength + portSize);

    // In single precision, as the fade length has always been computed; at
    // least one sample for very low rates.
    fadeLength = std::max (1, (int) std::trunc ((float) rate * (float) fadeSeconds));

    // Comes last because the resting position and the run counters are taken from the new
    // fadeLength and dryDelayLength.
    reset();
}

void BypassProcessor::reset() noexcept
{
    const bool bypassed = bypassRequested;
    fadePosition = bypassed ? 0 : fadeLength;
    const float position = getPosition();
    lastWetGain = position;
    equalPower = false;
    // The run counter starts as if this state had already lasted a whole dry delay: 706 samples at
    // 44100 Hz.
    processedRun = bypassed ? 0 : (juce::uint64) dryDelayLength;
    bypassedRun = bypassed ? (juce::uint64) dryDelayLength : 0;

    dryDelay.clear();
    // The histories get the resting gains too, so a delayed read right after a reset finds no gain
    // from an earlier fade.
    dryGains.fill (1.0f - position);
    wetGains.fill (position);
}

void BypassProcessor::copyDry (const juce::AudioBuffer<float>& buffer, int offset, int numSamples) noexcept
{
    const int channels = buffer.getNumChannels();
    for (int c = 0; c < StereoPort::numChannels; ++c)
    {
        if (channels > 0)
            juce::FloatVectorOperations::copy (dry.channel (c), buffer.getReadPointer (std::min (c, channels - 1), offset), numSamples);
        else
            juce::FloatVectorOperations::clear (dry.channel (c), numSamples);
    }
    dry.perSample = true;
}

void BypassProcessor::recordDry (const juce::AudioBuffer<float>& buffer, int offset, int numSamples) noexcept
{
    const int channels = buffer.getNumChannels();
    // Unlike copyDry, there is no silent fallback: without channels the index below would be -1.
    jassert (channels > 0);
    for (int c = 0; c < StereoPort::numChannels; ++c)
        dryDelay.record (c, buffer.getReadPointer (std::min (c, channels - 1), offset), numSamples);
}

void BypassProcessor::delayDry (int numSamples, int latency) noexcept
{
    dryDelay.setDelays (latency);
    dryDelay.process (numSamples);
}

void BypassProcessor::muteInput (juce::AudioBuffer<float>& buffer, int offset, int numSamples) noexcept
{
    for (int c = 0; c < std::min (2, buffer.getNumChannels()); ++c)
        buffer.clear (c, offset, numSamples);
}

int BypassProcessor::fadePositionAhead (int samplesAhead) const noexcept
{
    // Widened to 64 bits before adding, then clamped: at position 3 with bypass requested, 5
    // samples ahead gives 0, not -2.
    const auto ahead = (juce::int64) fadePosition + (bypassRequested ? -(juce::int64) samplesAhead : (juce::int64) samplesAhead);
    return (int) juce::jlimit ((juce::int64) 0, (juce::int64) fadeLength, ahead);
}

void BypassProcessor::fadeInput (juce::AudioBuffer<float>& buffer, int offset, int numSamples) noexcept
{
    const int channels = std::min (2, buffer.getNumChannels());
    for (int i = 0; i < numSamples; ++i)
    {
        // When equalPower is set the wet gain is a square root as well, so around mid-fade the two
        // multiply to 0.707 × 0.707 = 0.5.
        const float gain = std::sqrt (curve (positionOf (fadePositionAhead (i))));
        for (int c = 0; c < channels; ++c)
            buffer.getWritePointer (c, offset)[i] *= gain;
    }
}

void BypassProcessor::crossfade (juce::AudioBuffer<float>& buffer, int offset, int numSamples, int latency, bool delayed) noexcept
{
    const int channels = std::min (2, buffer.getNumChannels());
    float* out[2] = { channels > 0 ? buffer.getWritePointer (0, offset) : nullptr,
                      channels > 1 ? buffer.getWritePointer (1, offset) : nullptr };
    for (int i = 0; i < numSamples; ++i)
    {
        // Stepping before reading the gain lets the last sample of a fade land exactly on 0 or 1.
        fadePosition = fadePositionAhead (1);
        const float s = curve (getPosition());
        float dryGain = 1.0f - s;
        float wetGain = equalPower ? std::sqrt (s) : s;

        if (delayed)
        {
            dryGains.push (dryGain);
            wetGains.push (wetGain);
            // The current gain was pushed just above, hence one more than the latency.
            dryGain = dryGains.read (latency + 1);
            wetGain = wetGains.read (latency + 1);
        }

        for (int c = 0; c < channels; ++c)
            out[c][i] = dryGain * dry.channel (c)[i] + wetGain * out[c][i];

        // This is the gain applied, delayed or not, whereas the run counters follow the undelayed
        // position.
        lastWetGain = wetGain;
        processedRun = isFullyProcessed() ? processedRun + 1 : 0;
        bypassedRun = isFullyBypassed() ? bypassedRun + 1 : 0;
    }
}

void BypassProcessor::copyDryToOutput (juce::AudioBuffer<float>& buffer, int offset, int numSamples) const noexcept
{
    for (int c = 0; c < std::min (2, buffer.getNumChannels()); ++c)
        buffer.copyFrom (c, offset, dry.channel (c), numSamples);
}
