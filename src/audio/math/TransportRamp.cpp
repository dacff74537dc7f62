#include "audio/math/TransportRamp.h"

#include <juce_core/juce_core.h>

void TransportRamp::resize (int count)
{
    const int newSize = juce::nextPowerOfTwo (std::max (1, count));
    values.assign ((size_t) newSize, 0.0);
    mask = newSize - 1;
    readIndex = writeIndex = 0;
}

void TransportRamp::rebuildHistory (double start, double slope, int historyLength) noexcept
{
    readIndex = writeIndex = 0;
    const int count = std::min (historyLength + 1, size());
    for (int i = 0; i < count; ++i)
        values[(size_t) (-i & mask)] = start - i * slope;
}

void TransportRamp::beginBlock (double start, double slope, int count, int step) noexcept
{
    jassert (count <= size());
    for (int i = 0; i < count; ++i)
        values[(size_t) ((writeIndex + i) & mask)] = start + i * slope;
    readIndex = writeIndex;
    writeIndex = (writeIndex + step) & mask;
}

void TransportRamp::fillFromRead (double start, double slope, int count) noexcept
{
    jassert (count <= size());
    for (int i = 0; i < count; ++i)
        values[(size_t) ((readIndex + i) & mask)] = start + i * slope;
}
