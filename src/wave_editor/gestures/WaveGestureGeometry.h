#pragma once

#include "plugin_state/wave/WaveStateModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

class WaveGridUtil;

// What the point gestures share: the neighbours of a new position and
// snapping a position inside its grid cell, with the neighbours' positions as
// further candidates. Message thread.
namespace WaveGestureGeometry
{
struct Neighbours
{
    WaveStateModel::PointPtr predecessor, successor;
};

// The point with the largest x below x and the one with the smallest x above
// it; a point at exactly x is neither.
Neighbours neighboursOf (const WaveStateModel& wave, int x);

// x on the nearer edge of its grid cell, or on a candidate that lies inside
// the cell when that is nearer (ties go to the candidates).
int snapInCell (const WaveGridUtil& grid, int x, std::initializer_list<const WavePoint*> candidates);

// The rounded Euclidean distance from the press to the event.
int distanceFromPress (const juce::MouseEvent& event);

// Whether the event carries the time of its press.
bool hasPressTime (const juce::MouseEvent& event);
} // namespace WaveGestureGeometry
