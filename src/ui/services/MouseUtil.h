#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class DmMouse;

// Cursor helpers for drags that hide the pointer. The pointer is reached
// through the DmMouse service of the component's editor (found through the
// nearest component, itself or a parent, that carries the service provider);
// a component outside any editor uses the desktop's pointer. Message thread.
namespace MouseUtil
{
// Puts the no-cursor on the component, then hides the main pointer at once.
void hideCursor (juce::Component& component);

// Puts the cursor on the component and shows it on the main pointer.
void setCursor (juce::Component& component, const juce::MouseCursor& cursor);

// The pointer service of the component's editor, or the desktop's.
DmMouse& mouseFor (const juce::Component& component);
} // namespace MouseUtil
