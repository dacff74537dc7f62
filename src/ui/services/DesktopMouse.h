#pragma once

#include "ui/services/DmMouse.h"

// The pointer and keyboard of the desktop, through JUCE. Without a display
// (a headless session) JUCE would hand a null display to Xlib, so every call
// first checks that the desktop has one: then positions read as the origin,
// the pointer does not move, no key reads as held, the pointer is over
// nothing and there is no display area. The X11 build cannot tell the
// Windows (Super) key: leftSuper stays false there. Message thread.
class DesktopMouse : public DmMouse
{
public:
    juce::Point<float> getScreenPosition() const override;
    void setScreenPosition (juce::Point<float> position) override;
    void hideCursor() override;
    void showCursor (const juce::MouseCursor& cursor) override;
    HeldKeys getHeldKeys() const override;
    bool isPointerOver (const juce::Component& component) const override;
    std::optional<juce::Rectangle<int>> displayAreaContaining (juce::Point<int> point) const override;

    // Whether the desktop has a display to talk to.
    static bool hasDisplay();

    // An instance for code that has no editor domain to look the service up
    // in.
    static DesktopMouse& shared();
};
