#pragma once

#include "plugin_state/wave/WavePoint.h"
#include "state/modify/StateModelModifier.h"

#include <functional>
#include <memory>
#include <vector>

struct WaveSelectionData;

// The modifier interface of waves: the operations of every modifier plus the
// wave edits. Points are named by identity (their address in the wave); the
// edits return the point now in the wave. A wave's own direct modifier applies
// an edit at once; a modification modifier (installed by the message side's
// environment) turns it into an undoable modification instead. Same thread as
// the wave's tree.
class WaveStateModelModifier : public StateModelModifier
{
public:
    using PointPtr = std::shared_ptr<const WavePoint>;
    using PointList = std::vector<PointPtr>;
    using Comparator = std::function<bool (const PointPtr&, const PointPtr&)>;

    virtual void setSelection (const WaveSelectionData* selection, const StateUpdateContext& context) = 0;
    virtual PointPtr changePoint (const WavePoint* point, const WavePoint& value, const StateUpdateContext& context) = 0;
    // values holds one record per point, in the same order.
    virtual PointList changePoints (const std::vector<const WavePoint*>& points, const std::vector<WavePoint>& values,
                                    const StateUpdateContext& context) = 0;
    virtual PointPtr insertPoint (const WavePoint* before, const WavePoint& value, const StateUpdateContext& context) = 0;
    virtual PointPtr addPoint (const WavePoint& value, const StateUpdateContext& context) = 0;

    PointPtr addPoint (int x, float y, int factor, const StateUpdateContext& context)
    {
        return addPoint (WavePoint { x, y, factor }, context);
    }

    virtual void removePoint (const WavePoint* point, const StateUpdateContext& context) = 0;
    virtual void sortPoints (const Comparator& comesBefore, const StateUpdateContext& context) = 0;
    virtual void removeAllPoints (const StateUpdateContext& context) = 0;
};
