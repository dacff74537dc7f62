#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The control list of a wave's periodic cubic B-spline: the wave's points,
// each repeated by its hardness, with three wrap-around entries on each side.
// Fixed in size so that building and rendering allocate nothing; owned by the
// renderer that uses it (one per wave) and used on that renderer's thread.
struct WaveControlPoints
{
    // 10 hard points give 30 entries, plus 6 wrap-around entries.
    static constexpr int capacity = 39;
    static constexpr int wrapEntries = 6;

    int32_t count = 0;
    std::array<int32_t, capacity> x {};
    std::array<float, capacity> y {};
};
