#pragma once

#include <juce_core/juce_core.h>

// A 32-bit millisecond counter that wraps about every 49.7 days, so readers
// compare differences, never values. An interface so that tests can set the
// time; `approximate()` is JUCE's approximate millisecond counter, the one the
// block loop and the timer use. Any thread.
class MillisecondClock
{
public:
    virtual ~MillisecondClock() = default;

    virtual juce::uint32 now() const = 0;

    // JUCE's approximate millisecond counter; lives for the whole process.
    static const MillisecondClock& approximate();
};
