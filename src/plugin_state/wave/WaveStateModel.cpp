/*
 * Holds a wave as one block of immutable data that is replaced whole, and applies the direct
 * modifier's changes to it. setPoints sends a list through the virtual makeData and installs the
 * result with swapData; loadPoints puts a check in front of that path. Swapping and informing are
 * separate steps, so the direct modifier calls inform itself once a change is in place. Queries
 * read either the x-sorted list or the index view, and single points are found by address, not by
 * value.
 */
#include "plugin_state/wave/WaveStateModel.h"

#include "plugin_state/wave/WaveStateModelModificationModifier.h"
#include "plugin_state/wave/WaveValidation.h"
#include "state/zones/LocalZoneContext.h"
#include "wave_editor/WaveSelectionData.h"

#include <algorithm>
#include <cmath>

WaveStateModel::WaveStateModel() : WaveStateModel (std::make_shared<const Data>())
{
}

WaveStateModel::WaveStateModel (DataPtr initialData) : data (std::move (initialData))
{
}

WaveStateModel::~WaveStateModel() = default;

std::unique_ptr<StateModelModifier> WaveStateModel::createModificationModifier (const ModificationBinding& binding)
{
    return std::make_unique<WaveStateModelModificationModifier> (*this, binding);
}

std::unique_ptr<WaveStateModel> WaveStateModel::cloneWithData (DataPtr dataToShare) const
{
    auto copy = std::make_unique<WaveStateModel>();
    copy->swapData (std::move (dataToShare));
    return copy;
}

std::unique_ptr<WaveStateModel> WaveStateModel::createEmpty() const
{
    return std::make_unique<WaveStateModel>();
}

void WaveStateModel::swapData (DataPtr newData)
{
    // Null is turned into empty data because the getters dereference data without a check.
    if (newData == nullptr)
        newData = std::make_shared<const Data>();

    // The new data is in place before the old is released, and the local reference keeps the
    // replaced block alive until the disposer has been handed it.
    std::shared_ptr<const Deletable> old = std::move (data);
    data = std::move (newData);
    getModifier()->getZoneContext().getDisposer().release (old);
}

WaveStateModel::PointList WaveStateModel::sortedByPosition (PointList points)
{
    // Points at the same x keep their given order, so a vertical step in the wave does not flip
    // when the list is sorted again.
    std::stable_sort (points.begin(), points.end(), [] (const PointPtr& a, const PointPtr& b) { return a->x < b->x; });
    return points;
}

WaveStateModel::DataPtr WaveStateModel::makeData (PointList given, std::shared_ptr<const WaveSelectionData> selection) const
{
    return std::make_shared<const Data> (sortedByPosition (std::move (given)), std::move (selection));
}

void WaveStateModel::setPoints (const PointList& points)
{
    swapData (makeData (points, data->selection));
}

juce::Result WaveStateModel::loadPoints (const std::vector<WavePoint>& values)
{
    // All values are checked before the first point is made, so a failure leaves the current data
    // in place. Success makes new point objects, and addresses of the earlier points no longer
    // find anything in this wave.
    const auto check = WaveValidation::validatePoints (values);

    if (check.failed())
        return check;

    PointList points;
    points.reserve (values.size());

    for (auto& value : values)
        points.push_back (std::make_shared<const WavePoint> (value));

    setPoints (points);
    return juce::Result::ok();
}

bool WaveStateModel::equals (const WaveStateModel& other) const
{
    if (getPoints().size() != other.getPoints().size())
        return false;

    const auto& mine = getIndexedData();
    const auto& theirs = other.getIndexedData();

    if (mine.size() != theirs.size())
        return false;

    for (size_t i = 0; i < mine.size(); ++i)
    {
        const auto& a = *mine[i];
        const auto& b = *theirs[i];

        // Written as a negated <= so that a NaN level counts as different; a plain > test would be
        // false for NaN and let the pair pass as equal.
        if (a.x != b.x || a.factor != b.factor || ! (std::abs (a.y - b.y) <= 1.0e-6f))
            return false;
    }

    return true;
}

bool WaveStateModel::hasVariation() const
{
    const auto& points = getPoints();

    // Levels are compared exactly with the first one. An empty wave or a single point never enters
    // the loop and has no variation.
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i]->y != points[0]->y)
            return true;

    return false;
}

std::unique_ptr<WaveStateModel> WaveStateModel::createStretched (float low, float high) const
{
    const auto& points = getPoints();
    float minY = 0.0f, maxY = 0.0f;

    if (! points.empty())
    {
        minY = maxY = points[0]->y;

        for (auto& point : points)
        {
            minY = std::min (minY, point->y);
            maxY = std::max (maxY, point->y);
        }
    }

    const float span = maxY - minY;
    const float newSpan = high - low;

    // A zero span, which an empty wave also gives, has to leave here because it is the divisor
    // below.
    if (span == 0.0f || newSpan == 0.0f || newSpan == span)
        return {};

    auto stretched = std::make_unique<WaveStateModel>();
    auto& modifier = stretched->getWaveModifier();

    for (auto& point : points)
    {
        // Levels from -0.5 to 0.5 stretched to -1..1 give a ratio of 2, so 0.25 becomes 2 * 0.75 -
        // 1 = 0.5.
        const float y = std::clamp ((newSpan / span) * (point->y - minY) + low, WavePoint::minY, WavePoint::maxY);
        modifier.addPoint (point->x, y, point->factor, {});
    }

    return stretched;
}

int WaveStateModel::indexOf (const WavePoint* point) const
{
    const auto& view = getIndexedData();

    for (size_t i = 0; i < view.size(); ++i)
        if (view[i].get() == point)
            return (int) i;

    return -1;
}

WaveStateModel::PointPtr WaveStateModel::nextPoint (const WavePoint* point) const
{
    // The neighbour in x order: the next point of the drawn curve.
    const auto& points = getPoints();

    // Adding 1 to i keeps the bound right for an empty list, where size() - 1 would wrap round to
    // a huge unsigned value.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        if (points[i].get() == point)
            return points[i + 1];

    return {};
}

const TypeDescriptor& WaveStateModel::getClassTypeDescriptor()
{
    static const std::unique_ptr<TypeDescriptor> descriptor = WaveStateModelDescriptor<WaveStateModel>::build ("WaveStateModel");
    return *descriptor;
}

// --- DirectWaveStateModelModifier ---------------------------------------------

void DirectWaveStateModelModifier::assignFrom (const StateModel& source, const StateUpdateContext& context)
{
    // A source of another type is a caller's mistake; it changes nothing.
    if (auto* wave = dynamic_cast<const WaveStateModel*> (&source))
    {
        // The source's data is shared, not copied, so both waves then hold the same point objects
        // and an address found in one is valid in the other.
        model.swapData (wave->getData());
        inform (context);
    }
}

void DirectWaveStateModelModifier::apply (const ModificationPayload& payload, const StateUpdateContext& context)
{
    if (auto* shared = payload.getSharedObject())
    {
        if (auto newData = std::dynamic_pointer_cast<const WaveStateModel::Data> (*shared))
        {
            model.swapData (std::move (newData));
            inform (context);
        }
    }
}

void DirectWaveStateModelModifier::makeEdit (const StateUpdateContext& context, const Edit& edit)
{
    // An edit that returns false has left the wave as it was, so nobody is informed.
    if (edit (model))
        inform (context);
}

void DirectWaveStateModelModifier::removeAllPoints (const StateUpdateContext& context)
{
    // A selection without points still counts as content here, and the swap below drops it
    // together with the points.
    if (model.getPoints().empty() && model.getSelection() == nullptr)
        return;

    model.swapData (std::make_shared<const WaveStateModel::Data>());
    inform (context);
}
