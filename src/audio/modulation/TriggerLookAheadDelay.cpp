#include "audio/modulation/TriggerLookAheadDelay.h"

void TriggerLookAheadDelay::process (MonoPort& port, int delay, int count) noexcept
{
    if (count <= 0)
        return;

    auto* samples = port.channel (0);

    if (port.perSample)
    {
        ring.delay (samples, delay, count);
        return;
    }

    const float value = samples[0];

    if (delay == 0)
    {
        for (int i = 0; i < count; ++i)
            ring.push (value);
        return;
    }

    // The port stays constant when everything that comes out of the ring is
    // the same value (a NaN never is).
    const float first = ring.read (delay);
    bool varies = false;
    for (int i = 0; i < count; ++i)
    {
        const float delayed = ring.read (delay);
        samples[i] = delayed;
        ring.push (value);
        varies = varies || ! (delayed == first);
    }

    if (varies)
        port.perSample = true;
    else
        port.setConstant (first);
}
