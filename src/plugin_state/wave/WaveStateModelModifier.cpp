/*
 * Writes each wave edit once, as a function that makeEdit runs on either the live wave or a clone.
 * An edit finds its point by address, changes a copy of the index view and gives it to setPoints,
 * which sorts it and installs new data. Results are captured by reference, so makeEdit has to run
 * the edit before it returns.
 */
#include "plugin_state/wave/WaveStateModelModifier.h"

#include "plugin_state/wave/WaveStateModel.h"
#include "wave_editor/WaveSelectionData.h"

#include <algorithm>

void WaveStateModelModifier::setSelection (const WaveSelectionData* selection, const StateUpdateContext& context)
{
    makeEdit (context, [&] (WaveStateModel& wave)
    {
        // The record is copied, so the caller's object need not outlive the call; null clears the
        // selection. withSelection keeps the points and any index view.
        auto copy = selection != nullptr ? std::make_shared<const WaveSelectionData> (*selection) : nullptr;
        wave.swapData (wave.getData()->withSelection (std::move (copy)));
        return true;
    });
}

WaveStateModelModifier::PointPtr WaveStateModelModifier::changePoint (const WavePoint* point, const WavePoint& value,
                                                                     const StateUpdateContext& context)
{
    PointPtr result;
    makeEdit (context, [&] (WaveStateModel& wave)
    {
        const auto index = wave.indexOf (point);

        // An unknown point leaves result null, which tells the caller that nothing was changed.
        if (index < 0)
            return false;

        // This copies the list. The installed data is immutable and may be shared with other
        // waves, so the new point must go into a copy.
        auto view = wave.getIndexedData();

        // An equal value returns the point already there, so its address stays valid and no change
        // is reported.
        if (*view[(size_t) index] == value)
        {
            result = view[(size_t) index];
            return false;
        }

        result = std::make_shared<const WavePoint> (value);
        view[(size_t) index] = result;
        wave.setPoints (view);
        return true;
    });
    return result;
}

WaveStateModelModifier::PointList WaveStateModelModifier::changePoints (const std::vector<const WavePoint*>& points,
                                                                       const std::vector<WavePoint>& values,
                                                                       const StateUpdateContext& context)
{
    PointList result;
    makeEdit (context, [&] (WaveStateModel& wave)
    {
        auto view = wave.getIndexedData();
        result.reserve (points.size());

        for (size_t i = 0; i < points.size(); ++i)
        {
            // The lookup uses the wave, which stays unchanged during the loop, so positions match
            // the view even after slots have been replaced. The result has one entry per requested
            // point: for A, an unknown point and B with a single value it holds the new A, null
            // and the present B.
            const auto index = wave.indexOf (points[i]);

            // A point that is not in the wave, or one without a value, stays out.
            if (index < 0 || i >= values.size())
            {
                result.push_back (index < 0 ? nullptr : view[(size_t) index]);
                continue;
            }

            auto& slot = view[(size_t) index];

            if (*slot != values[i])
                slot = std::make_shared<const WavePoint> (values[i]);

            result.push_back (slot);
        }

        // All replacements are installed in one step, so the list is sorted once and no
        // half-changed wave is ever set.
        wave.setPoints (view);
        return true;
    });
    return result;
}

WaveStateModelModifier::PointPtr WaveStateModelModifier::insertPoint (const WavePoint* before, const WavePoint& value,
                                                                     const StateUpdateContext& context)
{
    auto point = std::make_shared<const WavePoint> (value);
    makeEdit (context, [&] (WaveStateModel& wave)
    {
        auto view = wave.getIndexedData();
        const auto index = wave.indexOf (before);
        // An unknown or null point before which to insert means the end of the index view. The
        // place on the curve still follows from x alone.
        view.insert (index < 0 ? view.end() : view.begin() + index, point);
        wave.setPoints (view);
        return true;
    });
    return point;
}

WaveStateModelModifier::PointPtr WaveStateModelModifier::addPoint (const WavePoint& value, const StateUpdateContext& context)
{
    auto point = std::make_shared<const WavePoint> (value);
    makeEdit (context, [&] (WaveStateModel& wave)
    {
        auto view = wave.getIndexedData();
        view.push_back (point);
        wave.setPoints (view);
        return true;
    });
    return point;
}

void WaveStateModelModifier::removePoint (const WavePoint* point, const StateUpdateContext& context)
{
    makeEdit (context, [&] (WaveStateModel& wave)
    {
        const auto index = wave.indexOf (point);

        if (index < 0)
            return false;

        auto view = wave.getIndexedData();
        view.erase (view.begin() + index);
        wave.setPoints (view);
        return true;
    });
}

void WaveStateModelModifier::sortPoints (const Comparator& comesBefore, const StateUpdateContext& context)
{
    makeEdit (context, [&] (WaveStateModel& wave)
    {
        if (wave.getPoints().empty())
            return false;

        auto view = wave.getIndexedData();
        std::stable_sort (view.begin(), view.end(), comesBefore);
        // Plain data is installed directly because setPoints would sort by x again and undo the
        // comparator's order. Both the point list and the index view then show this order, until
        // the next setPoints.
        wave.swapData (std::make_shared<const WaveStateModel::Data> (std::move (view), wave.getData()->selection));
        return true;
    });
}
