#pragma once

#include "ui/controls/ElementId.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class MoveControl;

// Pointer placement for move controls. Message thread.
namespace MousePositioning
{
// A drag that starts on the handle (its bounds shrunk by the border) ends
// with the pointer on the handle at the same place relative to it, however
// far the handle moved; a drag that starts beside it ends where it was
// pressed. The callback, when given, is the mover's gesture-start callback.
void viaHandle (MoveControl& mover, const ElementId& handleId, juce::BorderSize<int> border,
                std::function<void (juce::Point<int>, float)> callback = {});
} // namespace MousePositioning
