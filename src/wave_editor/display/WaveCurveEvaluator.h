#pragma once

#include "plugin_state/render/WaveControlPoints.h"

class WaveStateModel;

// Evaluates the curve the wave control draws at one wave position: prepared
// from a wave, then asked at integer positions 0 to 8191. The point editor's
// insert preview and the pen's join points read it. Message thread.
class WaveCurveEvaluator
{
public:
    virtual ~WaveCurveEvaluator() = default;
    virtual void prepare (const WaveStateModel& wave) = 0;
    virtual float valueAt (int position) const = 0;
};

// The wave's own spline (the rendered table's curve), at scale 1.
class SplineWaveCurveEvaluator : public WaveCurveEvaluator
{
public:
    void prepare (const WaveStateModel& wave) override;
    float valueAt (int position) const override;

private:
    WaveControlPoints controlPoints;
};
