#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Number texts that never depend on the process locale (a host may set one
// whose decimal separator is a comma): always "." and no grouping. None of
// the readers goes through JUCE's own text-to-number conversions, whose
// accumulators overflow on long digit runs and huge exponents. Any thread.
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

// A lenient double reading for typed text: leading blanks and a sign
// accepted, reading stops where the number ends ("20.6Hz" is 20.6), 0 when
// nothing is read; a value beyond the double range is an infinity, one too
// small for it a zero.
double parseDouble (const juce::String& text);

// Strict readings for values that came from outside (chunks, presets, XML
// text): the whole text, blanks around it allowed, must be one decimal
// number that the type holds; nothing otherwise. readDouble also takes
// scientific notation and "inf" or "nan".
std::optional<int> readInt (const juce::String& text);
std::optional<double> readDouble (const juce::String& text);
} // namespace NumberText
