#pragma once

#include <juce_core/juce_core.h>

// Number texts that never depend on the process locale (a host may set one
// whose decimal separator is a comma): always "." and no grouping. Any
// thread.
namespace NumberText
{
// Fixed notation with the given number of decimals, halves of the binary
// value rounded as printf does.
juce::String fixed (double value, int decimals);

// The shortest form with 6 significant digits, as printf's %g (and
// juce::String's float constructor in the classic locale) writes it.
juce::String general (double value);

// The C library's decimal long reading: leading blanks and a sign accepted,
// reading stops at the first non-digit, 0 when nothing is read; bounded to
// the int range.
int parseInt (const juce::String& text);

// JUCE's locale-independent double reading.
double parseDouble (const juce::String& text);
} // namespace NumberText
