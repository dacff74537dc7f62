#pragma once

#include "plugin_state/wave/WavePoint.h"
#include "state/modify/StateModelModifier.h"

#include <functional>
#include <memory>
#include <vector>

class WaveStateModel;
struct WaveSelectionData;

// The modifier interface of waves: the operations of every modifier plus the
// wave edits. Points are named by identity (their address in the wave); the
// edits return the point now in the wave. Every edit is written once here and
// made through makeEdit: a wave's own direct modifier makes it on the wave at
// once; a modification modifier (installed by the message side's
// environment) makes it on a clone and hands that on as an undoable
// modification instead. Same thread as the wave's tree.
class WaveStateModelModifier : public StateModelModifier
{
public:
    using PointPtr = std::shared_ptr<const WavePoint>;
    using PointList = std::vector<PointPtr>;
    using Comparator = std::function<bool (const PointPtr&, const PointPtr&)>;

    void setSelection (const WaveSelectionData* selection, const StateUpdateContext& context);
    PointPtr changePoint (const WavePoint* point, const WavePoint& value, const StateUpdateContext& context);
    // values holds one record per point, in the same order.
    PointList changePoints (const std::vector<const WavePoint*>& points, const std::vector<WavePoint>& values,
                            const StateUpdateContext& context);
    PointPtr insertPoint (const WavePoint* before, const WavePoint& value, const StateUpdateContext& context);
    PointPtr addPoint (const WavePoint& value, const StateUpdateContext& context);

    PointPtr addPoint (int x, float y, int factor, const StateUpdateContext& context)
    {
        return addPoint (WavePoint { x, y, factor }, context);
    }

    void removePoint (const WavePoint* point, const StateUpdateContext& context);
    void sortPoints (const Comparator& comesBefore, const StateUpdateContext& context);
    virtual void removeAllPoints (const StateUpdateContext& context) = 0;

protected:
    // Changes the wave it is given (this modifier's wave or a clone of it)
    // and says whether anything changed.
    using Edit = std::function<bool (WaveStateModel& wave)>;

    virtual void makeEdit (const StateUpdateContext& context, const Edit& edit) = 0;
};
