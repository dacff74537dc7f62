#pragma once

#include <cstddef>
#include <vector>

// One row of the predefined-selection table: which points of a wave form the
// group that slides, between which two points the group may slide, and the
// gaps and offsets (in cycles, 1.0 = 8192) that pad the zone and the group.
// Point numbers are positions in the wave's index view and refer to the
// factory form of the wave. The 16 rows, one per wave id, are built once and
// kept until the process ends. Any thread (read-only once built).
struct WavePredefinedRange
{
    int startIndex = 0;
    int endIndex = 0;
    std::vector<int> movedIndices;
    float startGap = 0.0f;
    float endGap = 0.0f;
    float firstOffset = 0.0f;
    float lastOffset = 0.0f;

    // The rows in wave-id order.
    static const std::vector<WavePredefinedRange>& table();
    // The row of a wave id; null for an id outside the table.
    static const WavePredefinedRange* forWave (int waveId);
};
