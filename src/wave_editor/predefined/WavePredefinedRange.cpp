/*
 * Holds a fixed table of sixteen rows and finds a row by wave id.
 */
#include "wave_editor/predefined/WavePredefinedRange.h"

// A row's position is its wave id, so inserting or reordering rows reassigns the ids after them.
// The table is built once, on first use.
const std::vector<WavePredefinedRange>& WavePredefinedRange::table()
{
    static const std::vector<WavePredefinedRange> rows {
        { 0, 2, { 5, 3, 4, 1 }, 0.02f, 0.0f, -0.02f, 0.0f },
        { 0, 2, { 5, 3, 4, 1 }, 0.02f, 0.0f, -0.02f, 0.0f },
        { 0, 2, { 5, 3, 4, 1 }, 0.0f, -0.01f, 0.0f, 0.01f },
        { 0, 2, { 3, 4, 1 }, 0.05f, 0.0f, -0.05f, 0.0f },
        { 0, 2, { 3, 4, 1 }, 0.05f, 0.0f, -0.05f, 0.0f },
        { 2, 1, { 3, 5, 4, 0, 6 }, 0.0f, 0.0f, 0.0f, 0.0f },
        { 0, 2, { 3, 4, 1 }, 0.02f, 0.0f, -0.02f, 0.0f },
        { 0, 1, { 2, 3, 4, 5 }, 0.015f, 0.0f, -0.015f, 0.0f },
        { 0, 2, { 3, 1 }, 0.1f, 0.0f, -0.1f, 0.01f },
        { 0, 2, { 3, 1 }, 0.03f, 0.0f, -0.03f, 0.03f },
        { 0, 2, { 3, 4, 1 }, 0.01f, 0.0f, -0.01f, 0.0f },
        { 0, 2, { 3, 4 }, 0.01f, -0.03f, -0.01f, 0.03f },
        { 4, 3, { 1, 2 }, 0.01f, -0.018f, -0.03f, 0.03f },
        { 0, 3, { 4, 1, 2 }, 0.0f, -0.018f, 0.0f, 0.03f },
        { 0, 4, { 2, 3, 1 }, 0.0f, 0.0f, 0.0f, 0.0f },
        { 2, 3, { 1, 4 }, 0.03f, -0.005f, -0.03f, 0.05f },
    };
    return rows;
}

const WavePredefinedRange* WavePredefinedRange::forWave (int waveId)
{
    const auto& rows = table();
    // Ids outside 0 to 15 give null. The sign is tested before the cast, which would turn a
    // negative id into a huge index. The pointer refers into the static table and is not the
    // caller's to free.
    return waveId >= 0 && waveId < (int) rows.size() ? &rows[(std::size_t) waveId] : nullptr;
}
