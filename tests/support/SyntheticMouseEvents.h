#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Mouse events made by the test: a position in the component's coordinates,
// the modifier keys (buttons included) and the event's time in ms, relative
// to a base the test chooses. Delivered by calling the listener directly, so
// no window or display takes part.
struct SyntheticMouseEvents
{
    explicit SyntheticMouseEvents (juce::Component& target) : component (target) {}

    juce::MouseEvent at (juce::Point<float> position, juce::ModifierKeys mods, juce::int64 msAfterBase = 0, int clicks = 1) const
    {
        const juce::Time time (base + msAfterBase);
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                                 time, downPosition, time, clicks, false);
    }

    static juce::ModifierKeys left (int extra = 0) { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | extra); }

    juce::Component& component;
    juce::int64 base = juce::Time::currentTimeMillis();
    juce::Point<float> downPosition;
};

// Runs what was posted to the message thread, for a little while.
inline void pumpMessages (int milliseconds = 5)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
