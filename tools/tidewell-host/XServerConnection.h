#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor mode's own connection to the X server: it moves the pointer and
// presses buttons and keys through the XTEST extension, so that an action
// arrives at the plug-in's window exactly as from a real mouse or keyboard
// (the server does the hit testing, enter and leave, and the grab while a
// button is down), and it reads a window's pixels back for a snapshot.
// Message thread.
class XServerConnection
{
public:
    XServerConnection() = default;
    ~XServerConnection();

    // Fails with a message when there is no display or it lacks XTEST.
    juce::Result open();

    juce::Rectangle<int> getScreenBounds() const;

    void movePointer (juce::Point<int> screenPosition);
    void setButton (int button, bool down);
    // Positive notches scroll away from the user (X buttons 4 and 5).
    void scrollWheel (int notches);
    juce::Result pressKeys (const juce::StringArray& keys);

    // Waits until the server has handled everything sent so far.
    void flush();

    // Where a window (its X id) lies on the screen; empty when it is not shown.
    juce::Rectangle<int> getWindowBounds (juce::uint64 windowId) const;

    // The pixels of a top-level window (its X id), children included; the
    // window must be mapped and lie on the screen.
    juce::Result capture (juce::uint64 windowId, juce::Image& image);

private:
    void* display = nullptr;

    JUCE_DECLARE_NON_COPYABLE (XServerConnection)
};
