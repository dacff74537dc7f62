#pragma once

#include "plugin_state/wave/WavePoint.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

class WaveStateModel;

// The wave editor's selection record, stored beside a wave's points in the
// wave's data so that undo and redo bring selections back with the shape.
// Points are named by identity; the record holds them by shared ownership so
// that a stale entry can never match a later point that reuses an address. A
// plain value, copied and moved freely; message thread.
struct WaveSelectionData
{
    using PointPtr = std::shared_ptr<const WavePoint>;

    // Orders points by address and finds them by plain pointer as well.
    struct PointLess
    {
        using is_transparent = void;

        static const WavePoint* address (const WavePoint* p) { return p; }
        static const WavePoint* address (const PointPtr& p) { return p.get(); }

        template <typename A, typename B>
        bool operator() (const A& a, const B& b) const
        {
            return std::less<const WavePoint*>() (address (a), address (b));
        }
    };

    // The extents of the start positions, in wave units (y up).
    juce::Rectangle<float> box;
    // Top-left, top-right, bottom-right, bottom-left, in wave units.
    std::array<juce::Point<float>, 4> corners {};
    // Every point that may be selected, with its number: its position among
    // the wave's points when the selection was made.
    std::map<PointPtr, int, PointLess> numbers;
    // The selected points in wave order, with their positions and factors
    // when they were selected.
    std::vector<PointPtr> selectedPoints;
    std::vector<juce::Point<float>> startPositions;
    std::vector<int> factors;

    // The number of a point, or -1 when it has none.
    int numberOf (const WavePoint* point) const;

    // Gives a point without a number the smallest number no other point uses.
    void assignFreeNumber (const PointPtr& point);

    // The new point takes the old point's number (0 when the old one had
    // none) and the old entry goes; nothing when both are the same. A null
    // new point only erases.
    void remapId (const WavePoint* oldPoint, const PointPtr& newPoint);

    void eraseId (const WavePoint* point);

    // Enters every point of the wave (new ones with number 0), then hands the
    // numbers of the wave's points back out in x order, so that they rise
    // with x.
    void syncWithPoints (const WaveStateModel& wave);
};
