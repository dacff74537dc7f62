#pragma once

#include <juce_core/juce_core.h>

// Where a text manager reads its texts file from. Any kind other than Memory
// and File, and File with an empty path, reads the built-in texts file.
struct TextSource
{
    enum Kind
    {
        Memory = 0,  // value: the texts file itself
        File = 1,    // value: the path of a texts file
        BuiltIn = 2  // value ignored
    };

    int kind = BuiltIn;
    juce::String value;
};
