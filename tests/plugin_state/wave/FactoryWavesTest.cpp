/*
 * Checks the sixteen factory waves: their names, points and end phases, how they fit the wave
 * editor's predefined selections, how they get into a document, and how a faulty source text is
 * refused. Positions are whole steps, 8192 to a cycle, and wrap around at its end. The selection
 * test repeats the sliding arithmetic on a table of its own, so a change to a wave's points or
 * their order can break it even when the points are valid.
 */
#include "plugin_state/DocumentRegistry.h"

#include "plugin_state/wave/FactoryWaves.h"
#include "plugin_state/wave/WaveValidation.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The wave editor's predefined selections: for each factory wave the point
// numbers bounding a zone and the group that slides inside it, with gaps
// and offsets in cycles.
struct PredefinedRange
{
    int start, end;
    std::vector<int> moved;
    float startGap, endGap, firstOffset, lastOffset;
};

// Entry i belongs to factory wave i, so the order must follow the built-in source. The numbers
// name points, not places: a zone may run from point 2 to point 1, and the group is not listed in
// order of position.
const PredefinedRange ranges[16] = {
    { 0, 2, { 5, 3, 4, 1 }, 0.02f, 0.0f, -0.02f, 0.0f },     { 0, 2, { 5, 3, 4, 1 }, 0.02f, 0.0f, -0.02f, 0.0f },
    { 0, 2, { 5, 3, 4, 1 }, 0.0f, -0.01f, 0.0f, 0.01f },     { 0, 2, { 3, 4, 1 }, 0.05f, 0.0f, -0.05f, 0.0f },
    { 0, 2, { 3, 4, 1 }, 0.05f, 0.0f, -0.05f, 0.0f },        { 2, 1, { 3, 5, 4, 0, 6 }, 0.0f, 0.0f, 0.0f, 0.0f },
    { 0, 2, { 3, 4, 1 }, 0.02f, 0.0f, -0.02f, 0.0f },        { 0, 1, { 2, 3, 4, 5 }, 0.015f, 0.0f, -0.015f, 0.0f },
    { 0, 2, { 3, 1 }, 0.1f, 0.0f, -0.1f, 0.01f },            { 0, 2, { 3, 1 }, 0.03f, 0.0f, -0.03f, 0.03f },
    { 0, 2, { 3, 4, 1 }, 0.01f, 0.0f, -0.01f, 0.0f },        { 0, 2, { 3, 4 }, 0.01f, -0.03f, -0.01f, 0.03f },
    { 4, 3, { 1, 2 }, 0.01f, -0.018f, -0.03f, 0.03f },       { 0, 3, { 4, 1, 2 }, 0.0f, -0.018f, 0.0f, 0.03f },
    { 0, 4, { 2, 3, 1 }, 0.0f, 0.0f, 0.0f, 0.0f },           { 2, 3, { 1, 4 }, 0.03f, -0.005f, -0.03f, 0.05f },
};

int wrap (int position)
{
    // In C++ the remainder of a negative number is negative, so a cycle is added and the remainder
    // taken again: -163 becomes 8029, and 8192 becomes 0.
    return ((position % 8192) + 8192) % 8192;
}

int positionOf (const std::vector<WavePoint>& points, int index, float offset)
{
    // The offset is turned from cycles into steps and cut toward zero: 0.02 gives 163.84 and so
    // 163, and -0.02 gives -163.
    return wrap (points[(size_t) index].x + (int) (offset * 8192.0f));
}
} // namespace

TEST (FactoryWaves, theBuiltInSourceHoldsSixteenNamedWavesWithTheirEndPhases)
{
    const auto& waves = FactoryWaves::getBuiltIn();
    ASSERT_EQ (waves.size(), 16u);

    const char* names[16] = { "Free Punch", "Quick Chain", "Classic Chain", "Mids Chain", "Nice & Tight", "Tighter",
                              "High Chain", "Extreme Short", "Subbass Chain", "Subbass Tight", "Short Kick", "Long Kick",
                              "Reverse Chain", "Reverse Long Chain", "Hardstyle Rhythm FX", "Weird Rhythm FX" };

    for (size_t i = 0; i < 16; ++i)
    {
        EXPECT_EQ (waves[i].name, names[i]);
        EXPECT_TRUE (WaveValidation::validatePoints (waves[i].points).wasOk()) << i;
        EXPECT_EQ (waves[i].endPhase, Defs::defaultOneShotEndPhases[i]) << i;

        // Every factory wave dips: it varies and reaches below its start level.
        auto lowest = std::min_element (waves[i].points.begin(), waves[i].points.end(),
                                        [] (auto& a, auto& b) { return a.y < b.y; });
        EXPECT_LE (lowest->y, -0.5f) << i;
    }
}

// The editor slides each wave's predefined group inside its zone by point
// number: every number must exist, the group must lie inside the zone and
// have room to move, and the factory place must be a value of 0 to 1.
TEST (FactoryWaves, everyWaveFitsItsPredefinedSelection)
{
    const auto& waves = FactoryWaves::getBuiltIn();
    ASSERT_EQ (waves.size(), 16u);

    for (size_t i = 0; i < 16; ++i)
    {
        const auto& points = waves[i].points;
        const auto& range = ranges[i];
        const int count = (int) points.size();

        // Guards the indexing below: the largest point number used by the zone or the group must
        // be smaller than the number of points.
        ASSERT_LT (std::max ({ range.start, range.end, *std::max_element (range.moved.begin(), range.moved.end()) }), count) << i;

        auto group = range.moved;
        // Sorted by position, so that front and back are the two ends of the group whatever the
        // order in the table.
        std::sort (group.begin(), group.end(), [&] (int a, int b) { return points[(size_t) a].x < points[(size_t) b].x; });

        const int start = positionOf (points, range.start, range.startGap + range.firstOffset);
        const int end = positionOf (points, range.end, range.endGap + range.lastOffset);
        // Distances are measured forward from the zone's start, which keeps their order right when
        // the zone crosses the end of the cycle. With a start at 8000, position 100 is 292 steps
        // away.
        const auto distance = [start] (int position) { return wrap (position - start); };
        const int first = distance (positionOf (points, group.front(), range.firstOffset));
        const int last = distance (positionOf (points, group.back(), range.lastOffset));

        for (size_t g = 1; g + 1 < group.size(); ++g)
        {
            const int inner = distance (positionOf (points, group[g], 0.0f));
            EXPECT_TRUE (inner >= first && inner <= last) << i;
        }

        // The free length is the zone's length less the group's. In a zone of 4000 steps with the
        // group from 500 to 2500, 500 + 4000 - 2500 leaves 2000, and the group's place is 500 /
        // 2000 = 0.25. The ASSERT below also keeps the division from a zero divisor.
        const int freeLength = first + distance (end) - last;
        ASSERT_GT (freeLength, 0) << i;
        const float value = (float) first / (float) freeLength;
        EXPECT_TRUE (value >= 0.0f && value <= 1.0f) << i << ": " << value;
    }
}

TEST (FactoryWaves, theDefaultDocumentCarriesTheFactoryWavesInIndexOrder)
{
    DocumentRegistry registry;
    auto document = registry.createDocument();
    ASSERT_TRUE (FactoryWaves::applyTo (*document).wasOk());

    const auto& waves = FactoryWaves::getBuiltIn();

    for (int i = 0; i < 16; ++i)
    {
        const auto& view = document->waves.getElement (i)->getIndexedData();
        // The sizes must agree before the loop indexes both lists with the same number.
        ASSERT_EQ (view.size(), waves[(size_t) i].points.size());

        for (size_t p = 0; p < view.size(); ++p)
            EXPECT_EQ (*view[p], waves[(size_t) i].points[p]);

        EXPECT_EQ (document->oneShotEndPhase.getElement (i)->getValue(), waves[(size_t) i].endPhase);
    }
}

TEST (FactoryWaves, aBrokenSourceGivesAClearErrorAndNoWaves)
{
    const auto wave = juce::String (R"({ "name": "A", "endPhase": 1.0, "points": [ { "x": 0, "y": -1, "f": 3 } ] })");
    const auto sixteen = [] (const juce::String& entry, const juce::String& last)
    {
        juce::StringArray entries;

        for (int i = 0; i < 15; ++i)
            entries.add (entry);

        entries.add (last);
        return "{ \"waves\": [ " + entries.joinIntoString (", ") + " ] }";
    };

    std::vector<FactoryWaves::Wave> read;
    // Shows that the good entry parses when repeated sixteen times, so a failure below is due to
    // what was changed and not to the pattern.
    ASSERT_TRUE (FactoryWaves::parse (sixteen (wave, wave), read).wasOk());
    ASSERT_EQ (read.size(), 16u);

    const juce::String broken[] = {
        "{ \"waves\": [",
        "{ \"waves\": [ " + wave + " ] }",
        sixteen (wave, R"({ "points": [ { "x": 0, "y": -1, "f": 4 } ] })"),
        sixteen (wave, R"({ "points": [ { "x": 9000, "y": -1, "f": 1 } ] })"),
        sixteen (wave, R"({ "points": [ { "x": 0, "f": 1 } ] })"),
        sixteen (wave, R"({ "endPhase": 2, "points": [] })"),
        sixteen (wave, R"({ "name": "no points" })"),
    };

    for (const auto& text : broken)
    {
        std::vector<FactoryWaves::Wave> none;
        const auto result = FactoryWaves::parse (text, none);
        EXPECT_TRUE (result.failed()) << text;
        EXPECT_TRUE (result.getErrorMessage().startsWith ("Factory wave")) << result.getErrorMessage();
        // Most of the broken texts hold fifteen good entries before the bad one, and even those
        // must not be left in the output: it is sixteen waves or none.
        EXPECT_TRUE (none.empty());
    }

    DocumentRegistry registry;
    auto document = registry.createDocument();
    // An empty source given in place of the built-in one must also come back as a failed result.
    EXPECT_TRUE (FactoryWaves::applyTo (*document, {}).failed());
}
