/*
 * Finds the points around a new position, snaps that position within its grid cell and measures
 * presses, all from the arguments alone; nothing is stored and the wave is only read.
 */
#include "wave_editor/gestures/WaveGestureGeometry.h"

#include "wave_editor/display/WaveGuiUtil.h"
#include "wave_editor/grid/WaveGridUtil.h"
#include "wave_editor/snap/WaveSnapUtil.h"

#include <algorithm>
#include <cmath>

namespace WaveGestureGeometry
{
Neighbours neighboursOf (const WaveStateModel& wave, int x)
{
    Neighbours n;

    for (auto& p : wave.getPoints())
    {
        // Points a full cycle or more away don't count. The strict comparison keeps the first of
        // several points at the same x.
        if (p->x < x && x - p->x < WaveGuiUtil::cycle && (n.predecessor == nullptr || p->x > n.predecessor->x))
            n.predecessor = p;
        if (p->x > x && p->x - x < WaveGuiUtil::cycle && (n.successor == nullptr || p->x < n.successor->x))
            n.successor = p;
    }

    return n;
}

int snapInCell (const WaveGridUtil& grid, int x, std::initializer_list<const WavePoint*> candidates)
{
    const int n = std::max (1, grid.getCells());
    // floor puts a negative x in cell -1, where integer division would round it up into cell 0.
    const int cell = (int) std::floor ((double) n * (double) x / (double) WaveGuiUtil::cycle);
    const int s = (cell * WaveGuiUtil::cycle) / n;
    const int e = std::max (s, (cell * WaveGuiUtil::cycle + WaveGuiUtil::cycle) / n);
    std::vector<int> inCell;

    // Null candidates are skipped, so a missing neighbour may be passed as it is.
    for (auto* c : candidates)
        if (c != nullptr && c->x >= s && c->x < e)
            inCell.push_back (c->x);

    return WaveSnapUtil::nearestCandidate (x, { s, e }, std::move (inCell));
}

int distanceFromPress (const juce::MouseEvent& event)
{
    return juce::roundToInt (event.mouseDownPosition.getDistanceFrom (event.position));
}

bool hasPressTime (const juce::MouseEvent& event) { return event.mouseDownTime.toMilliseconds() != 0; }
} // namespace WaveGestureGeometry
