#pragma once

#include <juce_core/juce_core.h>

// Display texts of the document's float members, from the normalised state
// value x (0 to 1). Pure functions for StringConverterFactory::createForFloat;
// any thread.
namespace FloatDisplays
{
// The integer part of x * 100 (single precision), then "%": 0.53 gives 52%.
juce::String percentDisplay (float x);
// "-Inf" at 0, else -6 * log2 (1 / x) dB: 0.5 gives -6.00dB.
juce::String decibelDisplay (float x);
// -4 ms to +4 ms, 0.00ms at 0.5.
juce::String delayDisplay (float x);
// 20 Hz to 5120 Hz, 320Hz at 0.5.
juce::String bandFrequencyDisplay (float x);
// "Off" at exactly 0, else 20.6 Hz to 21.1 kHz.
juce::String lowCutDisplay (float x);
// "Off" at exactly 1, else 20.6 Hz to 21.1 kHz.
juce::String highCutDisplay (float x);

// The frequency of MIDI note 16 (20.6017... Hz), the bottom of the cut range.
double cutBaseFrequency();
} // namespace FloatDisplays
