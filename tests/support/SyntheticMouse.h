#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Mouse events made by hand for a component, from the desktop's main mouse
// source, as JUCE would deliver them; no window is needed.
inline juce::MouseEvent syntheticMouseEvent (juce::Component& component, juce::Point<float> position = { 1.0f, 1.0f },
                                             juce::ModifierKeys mods = {})
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now, 1, false);
}
