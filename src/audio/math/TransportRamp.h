#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A ring of per-sample transport values (quarter-note positions or seconds)
// for the current block, with some history behind the read position. The
// size is a power of two so every index is a mask. Sized on the thread that
// prepares the processor; filled and read on the audio thread.
//
// Every write is a straight line (start + i * slope), so a write is kept as
// its line, and a value is worked out, with the same arithmetic, when it is
// read: a block pays for the few values it reads, not for every sample. Only
// when more lines are kept than the log holds does the oldest one go into the
// per-sample values, and then only the part that may still be read: from
// `historyLength` samples before the start of the current block on. Values
// older than that are not kept.
class TransportRamp
{
public:
    // Makes room for at least `count` values, all zero, both indices at 0;
    // keeps historyLength values behind each block's start (all, if negative).
    void resize (int count, int historyLength = -1);

    int size() const noexcept { return (int) values.size(); }
    int getReadIndex() const noexcept { return (int) (readPosition & mask); }
    int getWriteIndex() const noexcept { return (int) (writePosition & mask); }

    // Value i of the current piece; negative i reaches back into the history.
    double valueAt (int i) const noexcept;

    // Indices to 0; values 0, -1, ... -historyLength hold start - i * slope.
    void rebuildHistory (double start, double slope, int historyLength) noexcept;

    // Writes `count` values start + i * slope from the write index, makes the
    // old write index the read index and moves the write index on by `step`.
    void beginBlock (double start, double slope, int count, int step) noexcept;

    // Writes `count` values start + i * slope from the read index.
    void fillFromRead (double start, double slope, int count) noexcept;

    void advance (int count) noexcept { readPosition += count; }

private:
    // Values at positions from..from + count - 1 (forward) or
    // from - count + 1..from (backward), start ± i * slope at from ± i.
    struct Line
    {
        std::int64_t from = 0;
        int count = 0;
        bool backward = false;
        double start = 0.0, slope = 0.0;

        bool covers (std::int64_t position) const noexcept
        {
            const auto i = backward ? from - position : position - from;
            return i >= 0 && i < count;
        }
        double at (std::int64_t position) const noexcept
        {
            return backward ? start - (int) (from - position) * slope : start + (int) (position - from) * slope;
        }
    };

    static constexpr int maxLines = 32;

    void add (const Line& line) noexcept;
    // Writes the line's values from `keepFrom` on into the per-sample ring.
    void materialise (const Line& line, std::int64_t keepFrom) noexcept;
    void materialiseAll() noexcept;

    std::vector<double> values = std::vector<double> (1, 0.0);
    std::int64_t mask = 0;
    // Positions count samples since the last rebuild; the ring index is the
    // position masked.
    std::int64_t readPosition = 0, writePosition = 0, blockStart = 0;
    int keptHistory = -1;

    std::array<Line, maxLines> lines {};
    int firstLine = 0, numLines = 0; // oldest line and count, in a ring
};
