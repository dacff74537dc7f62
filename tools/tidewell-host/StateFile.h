#pragma once

#include <juce_core/juce_core.h>

// The plug-in state as a host keeps it in a project: the exact bytes the
// plug-in handed over, nothing added. Used on the message thread.
struct StateFile
{
    static juce::Result read (const juce::File& file, juce::MemoryBlock& state);

    // Writes through a temporary file, so a failed write leaves an existing file as it was.
    static juce::Result write (const juce::File& file, const juce::MemoryBlock& state);
};
