#include "audio/math/TransportRamp.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <limits>

namespace
{
// Before every position: keeps all of a line. Half the range, so that the
// differences below cannot overflow.
constexpr std::int64_t keepEverything = std::numeric_limits<std::int64_t>::min() / 2;
} // namespace

void TransportRamp::resize (int count, int historyLength)
{
    const int newSize = juce::nextPowerOfTwo (std::max (1, count));
    values.assign ((size_t) newSize, 0.0);
    mask = newSize - 1;
    readPosition = writePosition = blockStart = 0;
    keptHistory = historyLength;
    numLines = firstLine = 0;
}

double TransportRamp::valueAt (int i) const noexcept
{
    const auto position = readPosition + i;
    for (int k = numLines - 1; k >= 0; --k)
    {
        const auto& line = lines[(size_t) ((firstLine + k) % maxLines)];
        if (line.covers (position))
            return line.at (position);
    }
    return values[(size_t) (position & mask)];
}

void TransportRamp::materialise (const Line& line, std::int64_t keepFrom) noexcept
{
    // Value i sits at from + i (forward) or from - i (backward); only those
    // at keepFrom or later are written.
    int first = 0, last = line.count;
    if (line.backward)
        last = (int) std::clamp (line.from - keepFrom + 1, (std::int64_t) 0, (std::int64_t) line.count);
    else
        first = (int) std::clamp (keepFrom - line.from, (std::int64_t) 0, (std::int64_t) line.count);

    for (int i = first; i < last; ++i)
    {
        const auto position = line.backward ? line.from - i : line.from + i;
        values[(size_t) (position & mask)] = line.at (position);
    }
}

void TransportRamp::materialiseAll() noexcept
{
    for (int k = 0; k < numLines; ++k)
        materialise (lines[(size_t) ((firstLine + k) % maxLines)], keepEverything);
    numLines = firstLine = 0;
}

void TransportRamp::add (const Line& line) noexcept
{
    if (line.count <= 0)
        return;

    if (numLines == maxLines)
    {
        // The oldest line leaves the log: what of it may still be read goes
        // into the ring.
        const auto keepFrom = keptHistory < 0 ? keepEverything : blockStart - keptHistory;
        materialise (lines[(size_t) firstLine], keepFrom);
        firstLine = (firstLine + 1) % maxLines;
        --numLines;
    }

    lines[(size_t) ((firstLine + numLines) % maxLines)] = line;
    ++numLines;
}

void TransportRamp::rebuildHistory (double start, double slope, int historyLength) noexcept
{
    // The positions restart at 0: what the lines hold goes into the ring
    // first, where the old positions mean what they meant.
    materialiseAll();
    readPosition = writePosition = blockStart = 0;
    keptHistory = historyLength;

    Line line;
    line.from = 0;
    line.count = std::min (historyLength + 1, size());
    line.backward = true;
    line.start = start;
    line.slope = slope;
    add (line);
}

void TransportRamp::beginBlock (double start, double slope, int count, int step) noexcept
{
    jassert (count <= size());
    Line line;
    line.from = writePosition;
    line.count = count;
    line.start = start;
    line.slope = slope;

    readPosition = blockStart = writePosition;
    writePosition += step;
    add (line);
}

void TransportRamp::fillFromRead (double start, double slope, int count) noexcept
{
    jassert (count <= size());
    Line line;
    line.from = readPosition;
    line.count = count;
    line.start = start;
    line.slope = slope;
    add (line);
}
