/*
 * Spans the selection's bounds between the press point and the pointer at each drag step, then on
 * release shows the normal cursor and hands the selection to activateForModel, together with the
 * marker of the step to take back.
 */
#include "wave_editor/selection/WaveControlGestureCreateSelection.h"

#include "wave_editor/display/WaveGuiUtil.h"
#include "wave_editor/selection/WaveSelectionController.h"

#include <algorithm>

WaveControlGestureCreateSelection::WaveControlGestureCreateSelection (const WaveControlGestureContext& contextToUse,
                                                                      const StateModelModification* marker)
    : WaveControlGesture (contextToUse), cancelMarker (marker)
{
}

void WaveControlGestureCreateSelection::mouseDrag (const juce::MouseEvent& event)
{
    auto& control = context.gui.getControl();
    const auto& insets = context.gui.mouseInsets;
    const auto clampX = [&] (int x) { return std::clamp (x, insets.left, control.getWidth() - insets.right); };
    const auto clampY = [&] (int y) { return std::clamp (y, insets.top, control.getHeight() - insets.bottom); };

    const int c = clampX (juce::roundToInt (event.mouseDownPosition.x));
    const int f = clampY (juce::roundToInt (event.mouseDownPosition.y));
    const int a = clampX (event.x);
    const int d = clampY (event.y);
    // Grows the frame on each side. With a padding of 8, a drag from 140 back to 100 gives x0 = 96
    // and a width of 144 - 96 = 48; min and max make the direction irrelevant.
    const int h = context.selection.padding() / 2;

    if (auto* selection = context.selection.getSelection())
    {
        const int x0 = std::min (a, c) - h;
        const int y0 = std::min (d, f) - h;
        selection->setBounds (x0, y0, std::max (a, c) + h - x0, std::max (d, f) + h - y0);
    }
}

void WaveControlGestureCreateSelection::mouseUp (const juce::MouseEvent&)
{
    context.gui.showNormalCursor();

    if (auto* selection = context.selection.getSelection())
        selection->activateForModel (context.selection.active, true, true, cancelMarker);
}
