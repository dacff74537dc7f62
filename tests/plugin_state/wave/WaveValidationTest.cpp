/*
 * Checks the two ways of applying the wave rules: validatePoints refuses a list and words the
 * reason, while sanitisePoints keeps the usable points and reports the rest as warnings. A table
 * covers the limits and the exact messages, and one worked list covers the dropping. Random lists
 * then tie the two together: whatever sanitising returns must validate.
 */
#include "plugin_state/wave/WaveValidation.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace
{
using Points = std::vector<WavePoint>;

// Levels alternate between -1 and 1, and hardness runs 1, 2, 3. With a step of 800 the eleventh
// point is at 8000, still in range, so eleven points fail on their number alone.
Points evenPoints (int count)
{
    Points points;

    for (int i = 0; i < count; ++i)
        points.push_back ({ i * 800, (i % 2) ? 1.0f : -1.0f, 1 + i % 3 });

    return points;
}
} // namespace

TEST (WaveValidation, acceptsWhatTheDocumentCanHoldAndNamesWhatItCannot)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Case
    {
        const char* name;
        Points points;
        const char* error; // nullptr: valid
    };

    // Messages number the points from 1. When several points fail, the first is named and the
    // others are counted, as in the last case, where points 2 and 3 become 2 more.
    const Case cases[] = {
        { "empty", {}, nullptr },
        { "ten points", evenPoints (10), nullptr },
        { "range ends", { { 0, -1.0f, 1 }, { 8192, 1.0f, 3 } }, nullptr },
        { "out of order", { { 5000, 0.0f, 1 }, { 10, 0.5f, 2 } }, nullptr },
        { "eleven points", evenPoints (11), "The wave has 11 points; a wave holds at most 10." },
        { "position below 0", { { -1, 0.0f, 1 } }, "Wave point 1: position -1 is outside 0 to 8192." },
        { "position beyond the cycle", { { 0, 0.0f, 1 }, { 8193, 0.0f, 1 } }, "Wave point 2: position 8193 is outside 0 to 8192." },
        { "NaN level", { { 10, nan, 1 } }, "Wave point 1: level is not a number." },
        { "infinite level", { { 10, -std::numeric_limits<float>::infinity(), 1 } }, "Wave point 1: level is not a number." },
        { "level above 1", { { 10, 1.5f, 1 } }, "Wave point 1: level 1.5 is outside -1 to 1." },
        { "hardness 0", { { 10, 0.0f, 0 } }, "Wave point 1: hardness 0 is outside 1 to 3." },
        { "hardness 4", { { 10, 0.0f, 4 } }, "Wave point 1: hardness 4 is outside 1 to 3." },
        { "several problems", { { 10, 0.0f, 4 }, { 20, 2.0f, 1 }, { 9000, 0.0f, 1 } },
          "Wave point 1: hardness 4 is outside 1 to 3 (and 2 more problems)." },
    };

    for (const auto& c : cases)
    {
        const auto result = WaveValidation::validatePoints (c.points);

        // A result that is ok has an empty message, so comparing the texts also catches a bad list
        // that was accepted.
        if (c.error == nullptr)
            EXPECT_TRUE (result.wasOk()) << c.name << ": " << result.getErrorMessage();
        else
            EXPECT_EQ (result.getErrorMessage(), juce::String (c.error)) << c.name;
    }
}

TEST (WaveValidation, sanitisingReadsTheFirstTenPointsAndDropsBadOnes)
{
    // The twelfth point lies at x 8800, out of range, but it is past the tenth and so is not
    // looked at.
    auto points = evenPoints (12);
    points[2].factor = 7;
    const auto result = WaveValidation::sanitisePoints (points);

    // As the wave JSON reader does: points past the tenth are never read.
    ASSERT_EQ (result.points.size(), 9u);
    // Ten are read and index 2 is dropped, leaving nine. From there on the result runs one behind:
    // result 2 is input 3, and result 8 is input 9.
    EXPECT_EQ (result.points[1], points[1]);
    EXPECT_EQ (result.points[2], points[3]);
    EXPECT_EQ (result.points.back(), points[9]);
    // Point 3 accounts for one warning, so the two points past the tenth do not get one each.
    EXPECT_EQ (result.warnings.size(), 2);
    EXPECT_TRUE (result.warnings[0].startsWith ("Wave point 3 was left out: hardness 7"));

    const auto valid = WaveValidation::sanitisePoints (evenPoints (4));
    EXPECT_EQ (valid.points, evenPoints (4));
    EXPECT_TRUE (valid.warnings.isEmpty());
}

TEST (WaveValidation, sanitisedWavesAlwaysPassValidation)
{
    // The fixed seed repeats the same lists on each run with a given standard library, so a
    // reported wave number can be found again.
    std::mt19937 rng (99);
    // The ranges overshoot the limits on both sides and up to 30 points are drawn, so good and bad
    // points mix. About one draw in 21 makes the level NaN.
    std::uniform_int_distribution<int> count (0, 30), position (-100, 8300), hardness (-1, 5), pick (0, 20);
    std::uniform_real_distribution<float> level (-1.2f, 1.2f);

    for (int wave = 0; wave < 500; ++wave)
    {
        Points points;
        const int n = count (rng);

        for (int i = 0; i < n; ++i)
            points.push_back ({ position (rng), pick (rng) == 0 ? std::numeric_limits<float>::quiet_NaN() : level (rng), hardness (rng) });

        const auto result = WaveValidation::sanitisePoints (points);
        ASSERT_TRUE (WaveValidation::validatePoints (result.points).wasOk()) << wave;
    }
}
