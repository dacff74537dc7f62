#pragma once

#include "plugin_state/wave/WavePoint.h"
#include "wave_editor/pen/PenProvider.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

class WaveCurveEvaluator;
class WaveGridUtil;
class WaveGuiUtil;
class WavePointsController;
class WaveSettingsState;
class WaveStateModel;

// Places a pen over part of the cycle and writes it into the wave. The pen's
// anchor and extent are fractions: x 0 to 1 over the cycle, y 0 at the top to
// 1 at the bottom of the curve area; the extent is signed (a negative width
// reaches left, a negative height up). Hovering moves the anchor on the grid,
// dragging stretches the pen, and applying replaces the wave's points under
// the pen's span by the pen's points, joined to the rest of the wave where
// the curve would jump. The size last applied, and its pen, are remembered.
// A member of the wave control; message thread.
class WavePenController
{
public:
    struct Parts
    {
        const PenProvider& pens;
        WaveCurveEvaluator& curve;
        WaveStateModel& wave;
        WaveGuiUtil& gui;
        const WaveGridUtil& grid;
        WavePointsController& points;
        WaveSettingsState& settings;
    };

    explicit WavePenController (Parts parts);

    // Moves (hover) or stretches (drag) the pen to a mouse position in
    // control pixels; repaints the control when anything changed.
    void updatePen (juce::Point<int> mouse, bool dragging);

    // Writes the pen into the wave as one commit; a result of more than 10
    // points is refused with a hint and leaves the wave alone.
    void applyPen();

    // The width on whole grid cells, within -1..1.
    float quantiseWidth (float w) const;

    // The wave points applyPen would leave, in order.
    std::vector<WavePoint> penResult();
    // The pen's own points in wave units, in ascending x.
    std::vector<WavePoint> penPoints() const;

    int chosenPen() const;

    bool visible = false;
    float x = 0.0f, y = 0.0f;
    float width = 0.0f, height = 0.0f;
    int penIndex = -1;
    float savedWidth = 0.0f, savedHeight = 0.0f;

private:
    int cells() const;
    int rows() const;

    Parts parts;
};
