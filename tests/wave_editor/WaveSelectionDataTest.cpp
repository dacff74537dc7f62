/*
 * Checks how a wave selection numbers its points, with the numbers keyed by shared pointer and
 * looked up by raw pointer. A point without a number takes the lowest free one, and a replacing
 * point inherits the number of the one it replaces. A sync with the wave deals the numbers out
 * again from left to right.
 */
#include "plugin_state/wave/WaveStateModel.h"
#include "wave_editor/WaveSelectionData.h"

#include <gtest/gtest.h>

namespace
{
WaveSelectionData::PointPtr point (int x)
{
    return std::make_shared<const WavePoint> (WavePoint { x, 0.0f, 1 });
}
} // namespace

TEST (WaveSelectionData, freeNumbersFillTheFirstGap)
{
    WaveSelectionData selection;
    auto a = point (0), b = point (1), c = point (2), d = point (3);
    selection.numbers[a] = 0;
    selection.numbers[b] = 2;

    // With 0 and 2 taken, c fills the gap at 1; d then finds no gap and gets 3.
    selection.assignFreeNumber (c);
    EXPECT_EQ (selection.numberOf (c.get()), 1);
    selection.assignFreeNumber (d);
    EXPECT_EQ (selection.numberOf (d.get()), 3);
    selection.assignFreeNumber (b); // has one already
    EXPECT_EQ (selection.numberOf (b.get()), 2);
}

TEST (WaveSelectionData, remappingMovesANumberToTheReplacingPoint)
{
    WaveSelectionData selection;
    auto a = point (0), b = point (1), replacement = point (5), other = point (7);
    selection.numbers[a] = 4;

    selection.remapId (a.get(), replacement);
    EXPECT_EQ (selection.numberOf (a.get()), -1);
    EXPECT_EQ (selection.numberOf (replacement.get()), 4);

    selection.remapId (b.get(), other); // b had none: the new point gets 0
    EXPECT_EQ (selection.numberOf (other.get()), 0);

    selection.remapId (replacement.get(), replacement);
    EXPECT_EQ (selection.numberOf (replacement.get()), 4);

    // A null replacement drops the number instead of moving it.
    selection.remapId (replacement.get(), nullptr);
    EXPECT_EQ (selection.numberOf (replacement.get()), -1);

    selection.eraseId (other.get());
    EXPECT_TRUE (selection.numbers.empty());
}

TEST (WaveSelectionData, syncingHandsTheNumbersOutInPositionOrder)
{
    WaveStateModel wave;
    auto& modifier = wave.getWaveModifier();
    auto right = modifier.addPoint (6000, 0.0f, 1, {});
    auto left = modifier.addPoint (100, 0.0f, 1, {});
    auto middle = modifier.addPoint (3000, 0.0f, 1, {});

    WaveSelectionData selection;
    selection.numbers[left] = 7;
    selection.numbers[right] = 2;

    // The numbers in use become 0, 2 and 7 and are dealt by position: 100 gets 0, 3000 gets 2,
    // 6000 gets 7, whatever left and right held before.
    selection.syncWithPoints (wave);
    EXPECT_EQ (selection.numberOf (left.get()), 0);   // the new point brought 0
    EXPECT_EQ (selection.numberOf (middle.get()), 2);
    EXPECT_EQ (selection.numberOf (right.get()), 7);
}
