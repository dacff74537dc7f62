#pragma once

#include "framework/services/MillisecondClock.h"

#include <atomic>

// A MillisecondClock that stands still until a test sets or advances it; the
// counter wraps like the real one. Any thread.
class ManualMillisecondClock final : public MillisecondClock
{
public:
    explicit ManualMillisecondClock (juce::uint32 start = 1000) : counter (start) {}

    juce::uint32 now() const override { return counter.load(); }

    void set (juce::uint32 ms) { counter.store (ms); }
    void advance (juce::uint32 ms) { counter.fetch_add (ms); }

private:
    std::atomic<juce::uint32> counter;
};
