#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Checked conversions of a juce::var that came from outside (a property of a
// loaded chunk, preset or XML text) to the value a reader wants. Text is read
// with NumberText's strict readers, a number is converted only when the
// target type holds it, and a number becomes text only when it is finite.
// Nothing when the var cannot be read as the type: the caller refuses it.
// juce::var's own conversions are not used on such input, as they overflow
// on hostile text and on a NaN. Any thread.
namespace LoadedVar
{
// A bool, a number (true when not 0), or the text "true", "yes", "false",
// "no" (any case) or a number.
std::optional<bool> toBool (const juce::var& v);

// An int, a 64-bit integer or a finite double (truncated) within the int
// range, a bool (0 or 1), or a decimal integer text within that range.
std::optional<int> toInt (const juce::var& v);

// Any number (a NaN or infinity as it is, for the caller to check), a bool
// (0 or 1), or a number text.
std::optional<double> toDouble (const juce::var& v);

// A text as it is, or an int, 64-bit integer, bool or finite double in
// JUCE's text form.
std::optional<juce::String> toText (const juce::var& v);
} // namespace LoadedVar
