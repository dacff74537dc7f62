/*
 * Inserts a point where the preview stands as soon as the mouse is pressed, then leaves the moving
 * to the base class. The base constructor has opened the transaction before the insertion runs, so
 * the insertion and the drag after it share one undo step. The new point must become the hovered
 * one, because that is the point the base's mouseDrag moves.
 */
#include "wave_editor/gestures/WaveControlGestureDragNewPoint.h"

#include "plugin_state/document/WaveSettingsState.h"
#include "ui/services/MouseUtil.h"
#include "wave_editor/WaveSelectionData.h"
#include "wave_editor/display/WaveGuiUtil.h"
#include "wave_editor/edit/WaveEdit.h"
#include "wave_editor/gestures/WaveGestureGeometry.h"
#include "wave_editor/points/WavePointsController.h"
#include "wave_editor/snap/WaveSnapUtil.h"

WaveControlGestureDragNewPoint::WaveControlGestureDragNewPoint (const WaveControlGestureContext& contextToUse, const juce::MouseEvent& press)
    : WaveControlGestureDragPointBase (contextToUse)
{
    auto& gui = context.gui;
    auto& wave = context.wave;
    auto& points = context.points;

    // With no preview nothing is inserted and the cursor stays as it is.
    if (points.insertPreview == nullptr)
        return;

    int x = points.insertPreview->x;
    float y = points.insertPreview->y;
    const auto n = WaveGestureGeometry::neighboursOf (wave, x);

    if (WaveSnapUtil::isSnapping (press.mods.isShiftDown(), context.settings.isSnapped.getValue()))
    {
        x = WaveGestureGeometry::snapInCell (context.grid, x, { n.predecessor.get(), n.successor.get() });
        y = context.snap.snapY (y);
    }

    const WavePoint value { x, y, press.mods.isCtrlDown() ? 3 : 1 };
    // Measured from the snapped value, so the drag goes on from where the point really landed.
    offset = gui.pointToPixel (value) - press.getPosition();

    // Inserting before the successor keeps the points in order; with no successor the point goes
    // to the end.
    const auto insert = [&n, &value] (WaveStateModel& target)
    {
        auto& modifier = target.getWaveModifier();
        return n.successor != nullptr ? modifier.insertPoint (n.successor.get(), value, {}) : modifier.addPoint (value, {});
    };

    WaveStateModel::PointPtr point;

    if (wave.getSelection() != nullptr)
    {
        // The insertion and the matching selection go into one commit, so the live wave isn't left
        // with a selection that lags behind its points.
        modifyWave (wave, [&] (WaveStateModel& scratch)
        {
            point = insert (scratch);
            auto copy = *scratch.getSelection();
            copy.eraseId (point.get());
            copy.syncWithPoints (scratch);
            scratch.getWaveModifier().setSelection (&copy, {});
        });
    }
    else
    {
        point = insert (wave);
    }

    points.setHoveredPoint (point.get(), press);
    MouseUtil::hideCursor (gui.getControl());
    gui.getControl().repaint();
}

void WaveControlGestureDragNewPoint::mouseUp (const juce::MouseEvent&)
{
    auto& gui = context.gui;

    if (const auto* p = context.points.hovered.get())
        gui.moveMouseTo (gui.pointToPixel (*p));

    gui.showNormalCursor();
    gui.getControl().repaint();
}
