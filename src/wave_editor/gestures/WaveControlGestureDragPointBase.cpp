/*
 * Moves the hovered point on each drag event. The pointer position plus the grab offset is
 * confined to the allowed area, turned into a wave position that respects the two neighbours,
 * snapped, and committed as a changed point or, when a neighbour is crossed, as a removal and a
 * new insertion. The points controller is then told which object replaced the old one, since the
 * next event reads the hovered point afresh. The transaction opened in the constructor spans all
 * these commits.
 */
#include "wave_editor/gestures/WaveControlGestureDragPointBase.h"

#include "plugin_state/document/WaveSettingsState.h"
#include "ui/services/MouseUtil.h"
#include "wave_editor/WaveSelectionData.h"
#include "wave_editor/display/WaveGuiUtil.h"
#include "wave_editor/edit/WaveEdit.h"
#include "wave_editor/gestures/WaveGestureGeometry.h"
#include "wave_editor/grid/WaveGridUtil.h"
#include "wave_editor/points/WavePointsController.h"
#include "wave_editor/snap/WaveSnapUtil.h"

#include <algorithm>

namespace
{
// Gives null both for the first point and for a point the wave doesn't hold.
WaveStateModel::PointPtr previousPoint (const WaveStateModel& wave, const WavePoint* point)
{
    WaveStateModel::PointPtr previous;
    for (auto& p : wave.getPoints())
    {
        if (p.get() == point)
            return previous;
        previous = p;
    }
    return {};
}

// The selected points name points by object: the moved point takes the old
// one's place.
void replaceSelected (WaveSelectionData& record, const WavePoint* oldPoint, const WaveStateModel::PointPtr& newPoint)
{
    for (auto& p : record.selectedPoints)
        if (p.get() == oldPoint)
            p = newPoint;
}
} // namespace

WaveControlGestureDragPointBase::WaveControlGestureDragPointBase (const WaveControlGestureContext& contextToUse)
    : WaveControlGesture (contextToUse)
{
    beginTransaction();
}

WaveControlGestureDragPointBase::~WaveControlGestureDragPointBase()
{
    if (hasOpenTransaction())
        endTransaction();
}

void WaveControlGestureDragPointBase::mouseDrag (const juce::MouseEvent& event)
{
    auto& gui = context.gui;
    auto& wave = context.wave;
    auto& points = context.points;
    auto& control = gui.getControl();

    // Runs before the hovered point is read, so the drag works on the point as the factor change
    // leaves it.
    if (WaveGestureGeometry::distanceFromPress (event) > 2)
        points.applyPendingFactor();

    MouseUtil::hideCursor (control);

    auto target = event.getPosition() + offset;
    const auto* p = points.hovered.get();

    if (p == nullptr)
        return;

    // After a crossing the next eight drag events move nothing, which keeps the point from jumping
    // straight back. The last of them puts the pointer on the point and clears the offset, so the
    // ninth drags from there.
    if (settleCount > 0)
    {
        if (settleCount == 1)
        {
            gui.moveMouseTo (gui.pointToPixel (*p));
            offset = {};
        }
        --settleCount;
        return;
    }

    const auto& m = gui.margins;
    // The sideways allowance equals the distance a crossing needs. In a control 420 wide with
    // margins of 10, x may reach 460, just enough to cross a neighbour at the area's right edge,
    // 410.
    const juce::Point<int> confined { std::clamp (target.x, m.left - context.dragAllowance, control.getWidth() - m.right + context.dragAllowance),
                                      std::clamp (target.y, m.top - 1, control.getHeight() - m.bottom + 1) };

    if (confined != target)
    {
        target = confined;
        gui.moveMouseTo (target);
        // The pointer now sits on the target itself, so the old grab offset would shift the point.
        offset = {};
    }

    const bool shift = gui.getHeldModifiers().isShiftDown();
    const bool snapped = context.settings.isSnapped.getValue();
    const auto next = wave.nextPoint (p);
    const auto prev = previousPoint (wave, p);
    bool crossing = false;
    WaveStateModel::PointPtr insertBefore;
    int x = 0;

    // With the next point at column 200 and an allowance of 50, targets from 200 to 249 hold the
    // point at the neighbour's x, and 250 crosses. The x is the same in both cases; only the place
    // in the list changes, and a null insertBefore means the end.
    if (next != nullptr && target.x >= gui.pointToPixel (*next).x)
    {
        x = next->x;
        if (target.x >= gui.pointToPixel (*next).x + context.dragAllowance)
        {
            crossing = true;
            insertBefore = wave.nextPoint (next.get());
        }
    }
    else if (prev != nullptr && target.x <= gui.pointToPixel (*prev).x)
    {
        x = prev->x;
        if (target.x <= gui.pointToPixel (*prev).x - context.dragAllowance)
        {
            crossing = true;
            insertBefore = prev;
        }
    }
    else
    {
        x = gui.pixelToValueX (target.x);
        if (WaveSnapUtil::isSnapping (shift, snapped))
            x = WaveGestureGeometry::snapInCell (context.grid, x, { prev.get(), next.get() });
    }

    if (crossing)
        settleCount = settleEvents;

    float yv = gui.pixelToValueY (target.y);

    // A visible note grid snaps the level even when the snap setting is off, unless Shift is held.
    if ((context.grid.showsNoteGrid() && ! shift) || WaveSnapUtil::isSnapping (shift, snapped))
    {
        const auto cell = context.snap.cellY (yv);
        // The nearer cell edge wins and a tie goes down: 0.375 between 0.25 and 0.5 becomes 0.25.
        yv = (yv - cell.lower) <= (cell.upper - yv) ? cell.lower : cell.upper;
    }

    const WavePoint value { x, yv, p->factor };
    WaveStateModel::PointPtr result;

    // A crossing removes and inserts, and a selection must follow its point, so these cases run on
    // a scratch wave and commit whole; a plain move needs only the one change.
    if (crossing || wave.getSelection() != nullptr)
    {
        modifyWave (wave, [&] (WaveStateModel& scratch)
        {
            auto& modifier = scratch.getWaveModifier();

            if (crossing)
            {
                modifier.removePoint (p, {});
                result = insertBefore != nullptr ? modifier.insertPoint (insertBefore.get(), value, {}) : modifier.addPoint (value, {});
            }
            else
            {
                result = modifier.changePoint (p, value, {});
            }

            if (const auto* record = scratch.getSelection())
            {
                // The record still names the old point, so it is moved over to the new one before
                // it is synced with the scratch wave's points.
                auto copy = *record;
                copy.remapId (p, result);
                replaceSelected (copy, p, result);
                copy.syncWithPoints (scratch);
                modifier.setSelection (&copy, {});
            }
        });
    }
    else
    {
        result = wave.getWaveModifier().changePoint (p, value, {});
    }

    points.broadcastPointReplaced (p, result.get());
    points.updateTip (true);
    control.repaint();
}
