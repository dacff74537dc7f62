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

void TransportRamp::fill (int from, double start, double slope, int count) noexcept
{
    // In the two contiguous pieces of the ring, so that the loops vectorise;
    // every value is still start + i * slope.
    double* ring = values.data();
    const int first = std::min (count, size() - from);
    for (int i = 0; i < first; ++i)
        ring[from + i] = start + i * slope;
    for (int i = first; i < count; ++i)
        ring[i - first] = start + i * slope;
}

void TransportRamp::beginBlock (double start, double slope, int count, int step) noexcept
{
    jassert (count <= size());
    fill (writeIndex, start, slope, count);
    readIndex = writeIndex;
    writeIndex = (writeIndex + step) & mask;
}

void TransportRamp::fillFromRead (double start, double slope, int count) noexcept
{
    jassert (count <= size());
    fill (readIndex, start, slope, count);
}
