#pragma once

#include <cstddef>
#include <vector>

// A ring of per-sample transport values (quarter-note positions or seconds)
// for the current block, with some history behind the read position. The
// size is a power of two so every index is a mask. Sized on the thread that
// prepares the processor; filled and read on the audio thread.
class TransportRamp
{
public:
    // Makes room for at least `count` values, all zero, both indices at 0.
    void resize (int count);

    int size() const noexcept { return (int) values.size(); }
    int getReadIndex() const noexcept { return readIndex; }
    int getWriteIndex() const noexcept { return writeIndex; }

    // Value i of the current piece; negative i reaches back into the history.
    double valueAt (int i) const noexcept { return values[(size_t) ((readIndex + i) & mask)]; }

    // Indices to 0; values 0, -1, ... -historyLength hold start - i * slope.
    void rebuildHistory (double start, double slope, int historyLength) noexcept;

    // Writes `count` values start + i * slope from the write index, makes the
    // old write index the read index and moves the write index on by `step`.
    void beginBlock (double start, double slope, int count, int step) noexcept;

    // Writes `count` values start + i * slope from the read index.
    void fillFromRead (double start, double slope, int count) noexcept;

    void advance (int count) noexcept { readIndex = (readIndex + count) & mask; }

private:
    std::vector<double> values = std::vector<double> (1, 0.0);
    int mask = 0;
    int readIndex = 0;
    int writeIndex = 0;
};
