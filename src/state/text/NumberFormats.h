#pragma once

#include <juce_core/juce_core.h>

// The number formats of the float states' display texts. Pure functions; any
// thread. Texts never depend on the process locale.
namespace NumberFormats
{
// x rounded to `digits` significant digits and cut to digits + 1 characters
// (one more for the sign): 20.6017 gives "20.6", 0.0123 gives "0.01",
// 1234.5 gives "1230". Non-finite values give "inf", "-inf" or "nan".
juce::String formatSignificant (float x, int digits);

// Without unit: "20.6", "659", "3.73k".
juce::String formatFrequency (float hz);
juce::String formatFrequencyHz (float hz);

// "4.00ms", "-2.50ms", "1.50s".
juce::String formatSeconds (float seconds);
} // namespace NumberFormats
