#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The system-information dialog's plain-text form: what its "Copy" button
// puts on the clipboard for a support request. The dialog's view joins it
// with the overlay dialogs.
class SystemInformationDialog
{
public:
    // Each section as its title, its rows ("    " + name + ":" + tabs +
    // value, the values of a section aligned on one tab stop of 8 columns),
    // and an empty line; lines joined with "\n", no final line break.
    static juce::String toPlainText (const juce::ValueTree& information);
};
