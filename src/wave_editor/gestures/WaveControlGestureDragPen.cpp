/*
 * Places, stretches and stamps the pen. The pen's position and size are fractions of the curve
 * area, so each conversion to pixels multiplies by the area size and adds the margin. The press
 * and the move after a stamp update the pen with false, a drag with true. The size at the press is
 * kept so that a short click can undo any stretching.
 */
#include "wave_editor/gestures/WaveControlGestureDragPen.h"

#include "ui/services/MouseUtil.h"
#include "wave_editor/display/WaveGuiUtil.h"
#include "wave_editor/gestures/WaveGestureGeometry.h"
#include "wave_editor/pen/WavePenController.h"

#include <algorithm>

WaveControlGestureDragPen::WaveControlGestureDragPen (const WaveControlGestureContext& contextToUse, const juce::MouseEvent& press)
    : WaveControlGesture (contextToUse)
{
    auto& pen = context.pen;
    auto& gui = context.gui;
    widthAtPress = pen.width;
    heightAtPress = pen.height;
    MouseUtil::hideCursor (gui.getControl());
    pen.updatePen (press.getPosition(), false);

    const float w = (float) gui.getAreaWidth(), h = (float) gui.getAreaHeight();
    // The pointer goes to the pen's far corner, the end that a drag moves: with an area 400 wide,
    // a left margin of 10, x 0.25 and width 0.5, that is column 310.
    gui.moveMouseTo ({ (int) (w * (pen.x + pen.width) + (float) gui.margins.left), (int) (h * (pen.y + pen.height) + (float) gui.margins.top) });
    pen.visible = true;
}

void WaveControlGestureDragPen::mouseDrag (const juce::MouseEvent& event)
{
    // Small jitter must not resize the pen, so movement under 3 pixels is ignored.
    if (WaveGestureGeometry::distanceFromPress (event) < 3)
        return;

    auto& gui = context.gui;
    auto& control = gui.getControl();
    const auto& in = gui.mouseInsets;
    MouseUtil::hideCursor (control);

    const auto position = event.getPosition();
    const juce::Point<int> confined { std::clamp (position.x, in.left, control.getWidth() - in.right),
                                      std::clamp (position.y, in.top, control.getHeight() - in.bottom) };

    if (confined != position)
        gui.moveMouseTo (confined);

    context.pen.updatePen (confined, true);
}

void WaveControlGestureDragPen::mouseUp (const juce::MouseEvent& event)
{
    auto& gui = context.gui;
    auto& pen = context.pen;

    if (! gui.isInsideInsets (event.getPosition()))
        return;

    // A press under 100 ms, or one without a press time, stamps the pen at its old size.
    if (! WaveGestureGeometry::hasPressTime (event) || event.getLengthOfMousePress() < clickMs)
    {
        pen.width = widthAtPress;
        pen.height = heightAtPress;
    }

    pen.applyPen();

    const float w = (float) gui.getAreaWidth(), h = (float) gui.getAreaHeight();
    const float end = pen.x + pen.width;
    // The next stamp starts at the pen's end if that lies inside the area, otherwise at the same
    // x: x 0.25 with width 0.5 goes on at 0.75, while x 0.75 with width 0.5 would end at 1.25 and
    // stays. The extra pixel follows the sign of the width.
    const float nx = (end > 0.0f && end < 1.0f) ? end : pen.x;
    const juce::Point<int> next { (int) (w * nx + (float) gui.margins.left) + (pen.width >= 0.0f ? 1 : -1),
                                  (int) (h * pen.y + (float) gui.margins.top) };
    pen.updatePen (next, false);
    gui.moveMouseTo (next);
    gui.showNormalCursor();
}
