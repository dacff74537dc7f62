#pragma once

class WaveGridUtil;
class WaveGuiUtil;
class WavePenController;
class WavePointsController;
class WaveSelectionController;
class WaveSettingsState;
class WaveStateModel;
struct WaveSnapUtil;

// What every gesture of one wave control works with: the control's editing
// parts, by reference, and how far (in pixels) a dragged point may go past
// the curve area sideways. Built once by the wave control and copied into
// each gesture. Message thread.
struct WaveControlGestureContext
{
    WaveStateModel& wave;
    WaveGuiUtil& gui;
    WaveGridUtil& grid;
    WaveSnapUtil& snap;
    WaveSelectionController& selection;
    WavePointsController& points;
    WavePenController& pen;
    WaveSettingsState& settings;
    int dragAllowance = 50;
};
