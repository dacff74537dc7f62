/*
 * Rounds positions and levels to the nearer line of an evenly spaced grid, with fixed cell and row
 * counts when no grid is set. Each snap finds the cell containing the value, then picks one of its
 * two edges. On a tie the lower edge wins.
 */
#include "wave_editor/snap/WaveSnapUtil.h"

#include "wave_editor/grid/WaveGridUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr int cycle = 8192;
constexpr int plainCells = 64;
constexpr int plainRows = 16;
} // namespace

int WaveSnapUtil::getCells() const
{
    return grid != nullptr ? std::max (1, grid->getCells()) : plainCells;
}

int WaveSnapUtil::getRows() const
{
    return grid != nullptr ? std::max (1, grid->getRows()) : plainRows;
}

int WaveSnapUtil::snapX (int x) const
{
    const int cells = getCells();
    // With 64 cells, x = 100 gives k = 0 and the edges 0 and 128, so the result is 128; floor puts
    // x = -100 between -128 and 0.
    const auto k = (long long) std::floor ((double) cells * (double) x / (double) cycle);
    const int lower = (int) ((k * cycle) / cells);
    const int upper = std::max (lower, (int) ((k * cycle + cycle) / cells));
    return nearestCandidate (x, { lower, upper }, {});
}

int WaveSnapUtil::nearestCandidate (int x, XCell cell, std::vector<int> candidates)
{
    candidates.push_back (cell.lower);
    candidates.push_back (cell.upper);

    int best = candidates.front();
    long long bestDistance = std::llabs ((long long) x - best);

    for (auto candidate : candidates)
    {
        const auto distance = std::llabs ((long long) x - candidate);

        if (distance < bestDistance)
        {
            best = candidate;
            bestDistance = distance;
        }
    }

    return best;
}

WaveSnapUtil::YCell WaveSnapUtil::cellY (float y) const
{
    // One unit of level holds half the rows: with 16 rows, 0.3 lies between 0.25 and 0.375.
    const float half = (float) getRows() * 0.5f;
    const float c = std::floor (half * y);
    return { c / half, std::max ((c + 1.0f) / half, c / half) };
}

float WaveSnapUtil::snapY (float y) const
{
    const auto cell = cellY (y);
    return std::abs (y - cell.upper) < std::abs (y - cell.lower) ? cell.upper : cell.lower;
}
