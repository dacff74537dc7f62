/*
 * Follows one onset at a time through the flux. Between onsets it tracks the running minimum until
 * the flux exceeds twice that value; during an onset it records the peak, the loudest detector
 * level and the time since the steepest relative rise. A qualifying onset puts its level into a
 * ring, at a slot that makes up for the time the decision took. The ring must be sized by
 * sampleRateChanged before process runs, which registering as a listener in the constructor brings
 * about.
 */
#include "audio/trigger/AudioTriggerOnsetDetector.h"

#include "audio/math/AudioMath.h"
#include "audio/trigger/AudioTriggerSettings.h"

#include <algorithm>
#include <cmath>

AudioTriggerOnsetDetector::AudioTriggerOnsetDetector (const ServiceProvider& provider, Ports portsToUse)
    : AudioNode (provider), ports (portsToUse)
{
    audioMath = provider.getService<AudioMath> (ServiceDomain::instance);
    // Tells the current rate at once, which sizes the ring.
    audioMath->addListener (this);
}

AudioTriggerOnsetDetector::~AudioTriggerOnsetDetector() = default;

void AudioTriggerOnsetDetector::sampleRateChanged (double rate)
{
    // The minimum length uses the single-precision 0.01 (so 441 at 44.1 kHz
    // stays 441); the ring and the hold use the double factors.
    minLength = (int) std::ceil (rate * (double) 0.01f);
    holdLength = (int) std::ceil (rate * 0.005);
    // At least one slot, because process takes indices modulo the ring size. The index restarts at
    // 0 since the old one could lie past the end of a shorter ring.
    ring.assign ((size_t) std::max (1, (int) std::ceil (rate * 0.01)), 0.0f);
    writeIndex = 0;
}

float AudioTriggerOnsetDetector::sensitivity (float d) noexcept
{
    // Repeated squaring reaches the 16th power, which makes the curve drop steeply near 0: a
    // detail of 0.5 already gives about 0.091.
    const float rest = 1.0f - d;
    const float rest2 = rest * rest;
    const float rest4 = rest2 * rest2;
    const float rest8 = rest4 * rest4;
    const float rest16 = rest8 * rest8;
    return 0.999f * (0.0742713f * (1.0f - d * d * d) + 0.825729f * rest16 + 0.1f * rest2) + 0.001f;
}

void AudioTriggerOnsetDetector::reset() noexcept
{
    runningMin = 0.0f;
    peak = 0.0f;
    active = true;
    maxRatio = maxLevel = 0.0f;
    sinceStart = atOrBelowPeak = sinceMaxRatio = 0;
    fired = false;
    std::fill (ring.begin(), ring.end(), 0.0f);
    writeIndex = 0;
    smootherState = 0.0f;
}

void AudioTriggerOnsetDetector::process (int count) noexcept
{
    constexpr float pi = juce::MathConstants<float>::pi;
    const float sr = audioMath->getSampleRateFloat();
    const float g = std::max (0.0f, std::tan (pi * std::min (0.4999f, std::max (0.0f, 18000.0f / sr))));
    const float gain = g / (1.0f + g);
    const float minimumPeak = sensitivity (ports.settings.getDetail());
    const float threshold = ports.settings.getThreshold();

    MonoPort::fillConstant (ports.flux, count);
    ports.output.perSample = true;

    const auto& in = ports.detectorInput;
    float* flux = ports.flux.channel (0);
    float* out = ports.output.channel (0);
    const int ringSize = (int) ring.size();

    for (int i = 0; i < count; ++i)
    {
        const float x = flux[i];
        const int j = in.perSample ? i : 0;
        const float level = std::max (std::abs (in.channel (0)[j]), std::abs (in.channel (1)[j]));

        const float v = (x - smootherState) * gain;
        const float low = smootherState + v;
        smootherState = low + v;
        const float rise = x - low;

        if (! active)
        {
            if (x > 2.0f * runningMin)
            {
                active = true;
                fired = false;
                peak = x;
                maxRatio = maxLevel = 0.0f;
                sinceStart = atOrBelowPeak = sinceMaxRatio = 0;
            }
            runningMin = std::min (runningMin, x);
        }

        if (active)
        {
            // The added 1 keeps a tiny flux from producing a large ratio.
            const float ratio = rise / std::max (1e-12f, 4.0f * std::max (x, peak) + 1.0f);
            if (ratio > maxRatio)
                sinceMaxRatio = 0;
            maxRatio = std::max (maxRatio, ratio);
            maxLevel = std::max (maxLevel, level);
            ++sinceMaxRatio;
            ++sinceStart;
            atOrBelowPeak = peak >= x ? atOrBelowPeak + 1 : 0;

            // An onset ends when the flux falls below half its peak, or sets no new peak for more
            // than holdLength samples (221 at 44.1 kHz).
            const bool ended = x < 0.5f * peak || atOrBelowPeak > holdLength;
            if (ended)
            {
                active = false;
                runningMin = x;
            }

            // An ended onset is scheduled even below the threshold; one still running must outlast
            // minLength and reach it.
            if ((ended || (sinceStart > minLength && maxLevel >= threshold)) && peak >= minimumPeak && ! fired)
            {
                // sinceMaxRatio is 1 on the steepest sample itself. With minLength 441 and a
                // decision 200 samples later it is 201, so ahead is 240 and the level comes out
                // 440 samples after the rise. From minLength on, ahead is 0 and the level leaves
                // on this very sample.
                const int ahead = minLength - std::min (sinceMaxRatio, minLength);
                ring[(size_t) (((writeIndex + ahead) % ringSize + ringSize) % ringSize)] = maxLevel;
                fired = true;
            }

            peak = std::max (peak, x);
        }

        out[i] = x;
        flux[i] = ring[(size_t) writeIndex];
        ring[(size_t) writeIndex] = 0.0f;
        // The index stays within the ring, so a compare does what % would.
        if (++writeIndex == ringSize)
            writeIndex = 0;
    }
}
