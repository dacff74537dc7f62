/*
 * Answers level queries from control points built by the last prepare, so a changed wave needs
 * another prepare before valueAt follows it.
 */
#include "wave_editor/display/WaveCurveEvaluator.h"

#include "plugin_state/render/WaveSpline.h"
#include "plugin_state/wave/WaveStateModel.h"

void SplineWaveCurveEvaluator::prepare (const WaveStateModel& wave)
{
    WaveSpline::buildControlPoints (controlPoints, wave.getPoints(), 1);
}

float SplineWaveCurveEvaluator::valueAt (int position) const
{
    return WaveSpline::valueAt (controlPoints, position);
}
