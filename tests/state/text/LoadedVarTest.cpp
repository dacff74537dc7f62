#include "state/text/LoadedVar.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();
const auto hugeExponent = juce::String::repeatedString ("8", 48) + "e8888888888888888";

// JUCE's text of a finite double, which toText hands on.
juce::String textOf (double d)
{
    return juce::var (d).toString();
}
} // namespace

// Each kind of var a loaded property can hold, read as each type: what JUCE's
// own conversions would take through undefined behaviour (a NaN, a huge
// exponent) is refused or read safely.
TEST (LoadedVar, readsEveryKindOfVarOrRefusesIt)
{
    struct Case
    {
        juce::var v;
        std::optional<bool> asBool;
        std::optional<int> asInt;
        std::optional<double> asDouble;
        std::optional<juce::String> asText;
    };
    const Case cases[] = {
        { 3, true, 3, 3.0, "3" },
        { 0, false, 0, 0.0, "0" },
        { true, true, 1, 1.0, "1" },
        { (juce::int64) 1 << 40, true, std::nullopt, 1099511627776.0, "1099511627776" },
        { (juce::int64) -5, true, -5, -5.0, "-5" },
        { 2.75, true, 2, 2.75, "2.75" },
        { -2147483648.5, true, std::numeric_limits<int>::min(), -2147483648.5, textOf (-2147483648.5) },
        { 1.0e12, true, std::nullopt, 1.0e12, textOf (1.0e12) },
        { inf, true, std::nullopt, inf, std::nullopt },
        { "7", true, 7, 7.0, "7" },
        { "-2147483648", true, std::numeric_limits<int>::min(), -2147483648.0, "-2147483648" },
        { "0.5", true, std::nullopt, 0.5, "0.5" },
        { " TRUE ", true, std::nullopt, std::nullopt, " TRUE " },
        { "no", false, std::nullopt, std::nullopt, "no" },
        { "maybe", std::nullopt, std::nullopt, std::nullopt, "maybe" },
        { hugeExponent, std::nullopt, std::nullopt, std::nullopt, hugeExponent },
        { juce::var(), std::nullopt, std::nullopt, std::nullopt, std::nullopt },
        { juce::var (juce::Array<juce::var> { 1 }), std::nullopt, std::nullopt, std::nullopt, std::nullopt },
        { juce::var (juce::MemoryBlock (4, true)), std::nullopt, std::nullopt, std::nullopt, std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) (&c - cases));
        EXPECT_EQ (LoadedVar::toBool (c.v), c.asBool);
        EXPECT_EQ (LoadedVar::toInt (c.v), c.asInt);
        EXPECT_EQ (LoadedVar::toDouble (c.v), c.asDouble);
        EXPECT_EQ (LoadedVar::toText (c.v), c.asText);
    }

    // A NaN is passed on as a number for the reader to refuse, and is never
    // turned into text.
    EXPECT_EQ (LoadedVar::toBool (notANumber), std::nullopt);
    EXPECT_EQ (LoadedVar::toInt (notANumber), std::nullopt);
    EXPECT_EQ (LoadedVar::toText (notANumber), std::nullopt);
    EXPECT_EQ (LoadedVar::toText ("nan"), juce::String ("nan"));
}
