#pragma once

#include <vector>

class WaveGridUtil;
class WaveStateModel;

// Puts wave positions (0 to 8192) and levels (-1 to 1) on the wave grid: the
// nearer of the two grid lines around a value, or for x a further candidate
// the caller offers (a neighbour's position). The same functions snap drag
// offsets; negative values follow the same formulas with floor. One per wave
// control, shared by its gestures, selection, point controller and menu
// commands. Message thread.
struct WaveSnapUtil
{
    struct XCell
    {
        int lower = 0, upper = 0;
    };

    struct YCell
    {
        float lower = 0.0f, upper = 0.0f;
    };

    // Whether snapping applies to an interactive operation: when the Shift
    // key's state differs from the wave settings' isSnapped.
    static bool isSnapping (bool shiftDown, bool isSnapped) { return shiftDown != isSnapped; }

    // When true the wave's first point is fixed: left out of selections, not
    // deletable through the point menu, and the horizontal flip is off.
    bool lockFirstPoint = false;
    WaveStateModel* wave = nullptr;
    const WaveGridUtil* grid = nullptr;

    int snapX (int x) const;
    float snapY (float y) const;
    YCell cellY (float y) const;

    // The candidate nearest to x among the given ones followed by the cell's
    // lower and upper edge; a tie goes to the earlier candidate.
    static int nearestCandidate (int x, XCell cell, std::vector<int> candidates);

    int getCells() const;
    int getRows() const;
};
