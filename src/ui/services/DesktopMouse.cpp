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
    if (hasDisplay())
        mainSource().setScreenPosition (position);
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
