/*
 * Each conversion tests the var's type first, then checks the value's range or finiteness where
 * the target needs it. Strings go to NumberText's strict readers, so trailing characters make them
 * fail. Types that no branch accepts, such as objects and arrays, end in nullopt.
 */
#include "state/text/LoadedVar.h"

#include "state/text/NumberText.h"

#include <cmath>
#include <limits>

namespace LoadedVar
{
std::optional<bool> toBool (const juce::var& v)
{
    if (v.isBool() || v.isInt() || v.isInt64())
        return (bool) v;

    if (v.isDouble())
    {
        const auto d = (double) v;
        // Only a NaN differs from itself; it is neither true nor false here, so it is refused.
        return d == d ? std::optional<bool> (d != 0.0) : std::nullopt;
    }

    if (! v.isString())
        return std::nullopt;

    const auto text = v.toString().trim();

    if (text.equalsIgnoreCase ("true") || text.equalsIgnoreCase ("yes"))
        return true;

    if (text.equalsIgnoreCase ("false") || text.equalsIgnoreCase ("no"))
        return false;

    // readDouble accepts "nan", so the self-comparison refuses it here as in the double branch.
    if (const auto number = NumberText::readDouble (text); number && *number == *number)
        return *number != 0.0;

    return std::nullopt;
}

std::optional<int> toInt (const juce::var& v)
{
    if (v.isInt() || v.isBool())
        return (int) v;

    if (v.isInt64())
    {
        const auto wide = (juce::int64) v;
        // Checked while still 64 bits wide, since narrowing first would lose the excess bits.
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
            return std::nullopt;
        return (int) wide;
    }

    if (v.isDouble())
    {
        // Truncation keeps every value between these bounds inside int; a
        // NaN fails both tests.
        const auto d = (double) v;
        if (! (d > -2147483649.0 && d < 2147483648.0))
            return std::nullopt;
        return (int) d;
    }

    // Stricter than the double branch: the text "12.5" is refused, while the double 12.5 gives 12.
    if (v.isString())
        return NumberText::readInt (v.toString());

    return std::nullopt;
}

std::optional<double> toDouble (const juce::var& v)
{
    if (v.isDouble() || v.isInt() || v.isInt64() || v.isBool())
        return (double) v;

    if (v.isString())
        return NumberText::readDouble (v.toString());

    return std::nullopt;
}

std::optional<juce::String> toText (const juce::var& v)
{
    if (v.isString() || v.isInt() || v.isInt64() || v.isBool())
        return v.toString();

    if (v.isDouble() && std::isfinite ((double) v))
        return v.toString();

    return std::nullopt;
}
} // namespace LoadedVar
