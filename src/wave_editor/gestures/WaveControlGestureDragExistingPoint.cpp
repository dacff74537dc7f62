/*
 * Handles a press on the hovered point. The base class does the dragging; this class sets the grab
 * offset at the press and decides at the release whether the press was a click that changes the
 * point's factor.
 */
#include "wave_editor/gestures/WaveControlGestureDragExistingPoint.h"

#include "ui/services/MouseUtil.h"
#include "wave_editor/display/WaveGuiUtil.h"
#include "wave_editor/gestures/WaveGestureGeometry.h"
#include "wave_editor/points/WavePointsController.h"
#include "wave_editor/snap/WaveSnapUtil.h"

WaveControlGestureDragExistingPoint::WaveControlGestureDragExistingPoint (const WaveControlGestureContext& contextToUse,
                                                                          const juce::MouseEvent& press)
    : WaveControlGestureDragPointBase (contextToUse)
{
    // The drag adds this offset to each mouse position: a point at column 103 pressed at 100 gives
    // 3, so the point doesn't jump to the pointer.
    if (const auto* p = context.points.hovered.get())
        offset = context.gui.pointToPixel (*p) - press.getPosition();

    MouseUtil::hideCursor (context.gui.getControl());
    context.gui.getControl().repaint();
}

void WaveControlGestureDragExistingPoint::mouseUp (const juce::MouseEvent& event)
{
    auto& gui = context.gui;
    auto& points = context.points;

    if (const auto* p = points.hovered.get())
    {
        const auto& all = context.wave.getPoints();
        const bool lockedFirst = context.snap.lockFirstPoint && ! all.empty() && all.front().get() == p;
        const bool quick = ! WaveGestureGeometry::hasPressTime (event) || event.getLengthOfMousePress() < clickMs;

        if (WaveGestureGeometry::distanceFromPress (event) <= 2 && quick && ! lockedFirst && event.getNumberOfClicks() == 1)
        {
            const auto& mods = event.mods;
            // Without a modifier 3 becomes 1, and both 1 and 2 become 3.
            const int factor = (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown()) ? 2 : (p->factor == 3 ? 1 : 3);
            // The change is only scheduled; the base's mouseDrag applies a pending one once a drag
            // is more than 2 pixels from its press.
            points.setPendingFactor (p, factor, event.mouseDownTime.toMilliseconds());
        }

        gui.moveMouseTo (gui.pointToPixel (*p));
    }

    gui.showNormalCursor();
    gui.getControl().repaint();
}
