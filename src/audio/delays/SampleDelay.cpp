/*
 * Runs each channel of a port through its own ring, after the port is expanded to per-sample
 * values.
 */
#include "audio/delays/SampleDelay.h"

SampleDelay::SampleDelay (const ServiceProvider& provider, StereoPort& portToDelay, int maximumDelay)
    : AudioNode (provider), port (portToDelay)
{
    resizeRings (maximumDelay);
}

void SampleDelay::process (int count) noexcept
{
    if (count <= 0)
        return;

    StereoPort::fillConstant (port, count);
    for (int c = 0; c < StereoPort::numChannels; ++c)
        rings[(size_t) c].delay (port.channel (c), delays[(size_t) c], count);
}

void SampleDelay::clear() noexcept
{
    for (auto& ring : rings)
        ring.clear();
}

void SampleDelay::resizeRings (int minimumSize)
{
    // All rings get the same size; getRingSize asks only the first.
    for (auto& ring : rings)
        ring.resize (minimumSize);
}
