#pragma once

#include "state/model/ValueAdapter.h"

#include <functional>

// How a label gets its text: a fixed text (mode 0), a formatter of the
// label's value (mode 1), or the value's own text (mode 2). Message thread.
class LabelText
{
public:
    enum Mode { fixed = 0, formatted = 1, valueText = 2 };

    LabelText (juce::String fixedText = {});
    LabelText (const char* fixedText) : LabelText (juce::String (fixedText)) {}

    // A formatter of the adapter's index; the value's own text when empty.
    static LabelText constructor (std::function<juce::String (int)> byIndex);
    // A formatter of the adapter's normalised value; the value's own text when empty.
    static LabelText constructor (std::function<juce::String (float)> byNormalised);

    // The text for the adapter (which may be null).
    juce::String text (ValueAdapter* adapter) const;

    int mode = fixed;
    juce::String fixedText;
    std::function<juce::String (ValueAdapter&)> formatter;
};
