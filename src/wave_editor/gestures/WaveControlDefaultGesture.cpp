/*
 * Turns a finished click into a new point and a double click into a deletion. A release reads the
 * wave position under the mouse, snaps it if asked, inserts the point in order and then makes it
 * the hovered one. The double click works on that hovered point, so it must tell a real request
 * from the tail of the click that created the point.
 */
#include "wave_editor/gestures/WaveControlDefaultGesture.h"

#include "plugin_state/document/WaveSettingsState.h"
#include "wave_editor/display/WaveGuiUtil.h"
#include "wave_editor/gestures/WaveGestureGeometry.h"
#include "wave_editor/points/WavePointsController.h"
#include "wave_editor/snap/WaveSnapUtil.h"

void WaveControlDefaultGesture::mouseUp (const juce::MouseEvent& event)
{
    auto& gui = context.gui;
    auto& wave = context.wave;

    if (wave.getNumPoints() >= WaveStateModel::maxPoints)
    {
        gui.postHint (gui.formatText ("waveTooManyPoints", { { "maxPoints", juce::String (WaveStateModel::maxPoints) } }));
        gui.showNormalCursor();
        return;
    }

    int x = gui.pixelToValueX (event.x);
    float y = gui.pixelToValueY (event.y);
    // The neighbours come from the unsnapped position, and both snapping and insertion use them,
    // so the point stays in the gap that was clicked.
    const auto n = WaveGestureGeometry::neighboursOf (wave, x);

    if (WaveSnapUtil::isSnapping (event.mods.isShiftDown(), context.settings.isSnapped.getValue()))
    {
        x = WaveGestureGeometry::snapInCell (context.grid, x, { n.predecessor.get(), n.successor.get() });
        y = context.snap.snapY (y);
    }

    const int factor = event.mods.isCtrlDown() ? 1 : 3;
    auto& modifier = wave.getWaveModifier();
    const auto point = n.successor != nullptr ? modifier.insertPoint (n.successor.get(), { x, y, factor }, {})
                                              : modifier.addPoint (x, y, factor, {});

    if (point != nullptr)
    {
        context.points.setHoveredPoint (point.get(), event);
        gui.moveMouseTo (gui.pointToPixel (*point));
    }

    gui.getControl().repaint();
    gui.showNormalCursor();
}

void WaveControlDefaultGesture::mouseDoubleClick (const juce::MouseEvent& event)
{
    auto& points = context.points;
    const auto* p = points.hovered.get();

    if (p == nullptr)
        return;

    const auto& all = context.wave.getPoints();
    if (context.snap.lockFirstPoint && ! all.empty() && all.front().get() == p)
        return;

    // A hover event at 1000 ms makes a double click at 1300 ms too early and one at 1401 ms valid;
    // a third click skips this wait.
    if (points.hoverEvent != nullptr && event.getNumberOfClicks() != 3
        && event.eventTime.toMilliseconds() - points.hoverEvent->eventTime.toMilliseconds() <= doubleClickAfterCreateMs)
        return;

    points.insertPreview.reset();
    points.deletePoint (p);
}
