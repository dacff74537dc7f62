#pragma once

#include <juce_core/juce_core.h>

// Starts a program that runs on its own: it is not a child of this process
// (nothing has to wait for it), it shares none of our open files beyond the
// standard three, and its arguments are passed as a list, never through a
// shell. Any thread.
struct DetachedProcess
{
    // arguments[0] is the program: a path, or a name looked up in PATH. True
    // when the program was started.
    static bool start (const juce::StringArray& arguments);
};
