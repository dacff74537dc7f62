#pragma once

#include "plugin_state/wave/IndexedWaveStateModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Waves made from point values, and the values a wave holds, for tests that
// compare waves point by point.
using WaveValues = std::vector<WavePoint>;

inline WaveValues valuesOf (const WaveStateModel::PointList& points)
{
    WaveValues values;

    for (auto& p : points)
        values.push_back (*p);

    return values;
}

template <typename Wave = IndexedWaveStateModel>
std::unique_ptr<Wave> waveOf (const WaveValues& values)
{
    auto wave = std::make_unique<Wave>();
    EXPECT_TRUE (wave->loadPoints (values).wasOk());
    return wave;
}
