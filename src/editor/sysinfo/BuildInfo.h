#pragma once

#include <juce_core/juce_core.h>

// Facts fixed when the plug-in was built. Any thread.
struct BuildInfo
{
    // The source revision the build was made from (40 hexadecimal digits), or
    // "unknown" when the sources were not a git checkout.
    static juce::String revision();
    // Its first 10 characters.
    static juce::String hash();
    // The system and processor the build is for, e.g. "Linux Intel x86_64".
    static juce::String architecture();
    // The compiler's date and time of the build: "Dec 26 2026, 22:14:10".
    static juce::String timestamp();
};
