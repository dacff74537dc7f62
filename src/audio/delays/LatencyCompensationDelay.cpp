/*
 * Turns a time in seconds into ring sizes for a stereo delay, again at each sample rate it is
 * told.
 */
#include "audio/delays/LatencyCompensationDelay.h"

#include "audio/math/AudioMath.h"

#include <cmath>

LatencyCompensationDelay::LatencyCompensationDelay (const ServiceProvider& provider, StereoPort& portToDelay,
                                                    double maximumSecondsToHold, int extraSamplesToHold)
    : SampleDelay (provider, portToDelay, 1),
      maximumSeconds (maximumSecondsToHold),
      extraSamples (extraSamplesToHold)
{
    // Tells the current rate at once, which sizes the rings.
    if (auto* math = provider.getService<AudioMath> (ServiceDomain::instance))
        math->addListener (this);
}

void LatencyCompensationDelay::sampleRateChanged (double rate)
{
    // Rounds up so the ring never falls short of the time: 11025 Hz × 0.5 s = 5512.5 becomes 5513,
    // plus 16 extra makes 5529.
    resizeRings ((int) std::ceil (rate * maximumSeconds) + extraSamples);
}
