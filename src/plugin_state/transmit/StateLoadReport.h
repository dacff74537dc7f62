#pragma once

#include <juce_core/juce_core.h>

// The text that tells the user what went wrong while loading: "Errors:" and
// "Warnings:" sections, each a list of "- " lines followed by a blank line.
// Empty when there is nothing to report. Any thread.
class StateLoadReport
{
public:
    static juce::String format (const juce::StringArray& errors, const juce::StringArray& warnings);
};
