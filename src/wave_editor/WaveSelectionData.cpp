/*
 * Keeps the numbers of a wave's points valid while points are added, replaced and removed. Lookups
 * go by plain address through the map's transparent comparison. New entries get either the lowest
 * free number or 0, and syncWithPoints restores the rising order afterwards.
 */
#include "wave_editor/WaveSelectionData.h"

#include "plugin_state/wave/WaveStateModel.h"

#include <algorithm>

int WaveSelectionData::numberOf (const WavePoint* point) const
{
    auto it = numbers.find (point);
    return it != numbers.end() ? it->second : -1;
}

void WaveSelectionData::assignFreeNumber (const PointPtr& point)
{
    if (point == nullptr || numbers.find (point.get()) != numbers.end())
        return;

    std::vector<int> used;
    used.reserve (numbers.size());

    for (auto& entry : numbers)
        used.push_back (entry.second);

    std::sort (used.begin(), used.end());

    // The first gap in the sorted numbers wins: 0, 1, 3 gives 2. Repeats are stepped over, so 0,
    // 0, 1 gives 2 as well.
    int candidate = 0;

    for (auto number : used)
    {
        if (number == candidate)
            ++candidate;
        else if (number > candidate)
            break;
    }

    numbers.emplace (point, candidate);
}

void WaveSelectionData::remapId (const WavePoint* oldPoint, const PointPtr& newPoint)
{
    if (oldPoint == newPoint.get())
        return;

    auto it = numbers.find (oldPoint);
    const int number = it != numbers.end() ? it->second : 0;

    if (it != numbers.end())
        numbers.erase (it);

    if (newPoint != nullptr)
        numbers[newPoint] = number;
}

void WaveSelectionData::eraseId (const WavePoint* point)
{
    auto it = numbers.find (point);

    if (it != numbers.end())
        numbers.erase (it);
}

void WaveSelectionData::syncWithPoints (const WaveStateModel& wave)
{
    const auto& points = wave.getPoints();
    std::vector<int> values;
    values.reserve (points.size());

    // emplace leaves a known point's number alone. Numbers 2, 0, 1 are then handed back as 0, 1, 2
    // along the wave.
    for (auto& point : points)
        values.push_back (numbers.emplace (point, 0).first->second);

    std::sort (values.begin(), values.end());

    for (size_t i = 0; i < points.size(); ++i)
        numbers[points[i]] = values[i];
}
