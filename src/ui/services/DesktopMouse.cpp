// JUCE's own X11 declarations, to flush its display connection.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "ui/services/DesktopMouse.h"

namespace
{
juce::MouseInputSource mainSource()
{
    return juce::Desktop::getInstance().getMainMouseSource();
}
} // namespace

bool DesktopMouse::hasDisplay()
{
    return ! juce::Desktop::getInstance().getDisplays().displays.isEmpty();
}

DesktopMouse& DesktopMouse::shared()
{
    static DesktopMouse instance;
    return instance;
}

juce::Point<float> DesktopMouse::getScreenPosition() const
{
    return hasDisplay() ? mainSource().getScreenPosition() : juce::Point<float>();
}

void DesktopMouse::setScreenPosition (juce::Point<float> position)
{
    if (! hasDisplay())
        return;
    mainSource().setScreenPosition (position);
#if JUCE_LINUX || JUCE_BSD
    // JUCE's X11 layer only queues the warp in Xlib's output buffer, where it
    // waits until some later request happens to send it: meanwhile the server
    // keeps reporting motion from the old position, stamped after the move,
    // and an endless drag takes that as a jump. Sent now, it lands before any
    // motion the caller can still take for old.
    juce::XWindowSystemUtilities::ScopedXLock lock;
    if (auto* display = juce::XWindowSystem::getInstance()->getDisplay())
        juce::X11Symbols::getInstance()->xFlush (display);
#endif
}

void DesktopMouse::hideCursor()
{
    if (hasDisplay())
        mainSource().hideCursor();
}

void DesktopMouse::showCursor (const juce::MouseCursor& cursor)
{
    if (hasDisplay())
        mainSource().showMouseCursor (cursor);
}

DmMouse::HeldKeys DesktopMouse::getHeldKeys() const
{
    HeldKeys keys;
    if (! hasDisplay())
        return keys;

    const auto mods = juce::ModifierKeys::getCurrentModifiersRealtime();
    keys.shift = mods.isShiftDown();
    keys.control = mods.isCtrlDown();
    keys.alt = mods.isAltDown();
    return keys;
}

bool DesktopMouse::isPointerOver (const juce::Component& component) const
{
    return hasDisplay() && component.isMouseOver (false);
}

std::optional<juce::Rectangle<int>> DesktopMouse::displayAreaContaining (juce::Point<int> point) const
{
    if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (point))
        return display->totalArea;
    return std::nullopt;
}
