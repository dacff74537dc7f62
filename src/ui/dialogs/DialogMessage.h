#pragma once

#include <juce_core/juce_core.h>

// A message for the user as the message event carries it: the title on the
// first line, then the messages, separated by blank lines. Pure, any thread.
struct DialogMessage
{
    juce::String title;
    juce::StringArray messages;

    // Title: the text before the first line break. Messages: the rest, split
    // at every blank line ("\n\n") and nothing else, line breaks at the ends
    // of a message dropped, empty ones left out. A text without a line break
    // has no title and is the one message, whole.
    static DialogMessage fromEventText (const juce::String& text);
};
