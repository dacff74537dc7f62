#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// What the processor says about itself through its identification
// instructions, and its time-stamp counter. Empty texts and a zero counter
// where the processor does not offer them. Any thread.
struct CpuIdentity
{
    // The brand string of the extended leaves 0x80000002 to 0x80000004, trimmed.
    static juce::String brand();
    // The 12-character vendor string of leaf 0, trimmed.
    static juce::String vendor();
    // The time-stamp counter; 0 when there is none.
    static uint64_t timeStampCounter() noexcept;
};
