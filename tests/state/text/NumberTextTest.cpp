/*
 * Checks two ways of reading a number from text against tables of inputs. parseDouble is lenient:
 * it takes the number at the start and gives 0 when there is none. readInt and readDouble are
 * strict: they return an empty optional unless the text, apart from surrounding spaces, is one
 * number the type can hold. The two extreme strings below go through both double readers, which
 * must saturate in one case and refuse in the other.
 */
#include "state/text/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The exponent alone is far beyond a 32-bit int.
const auto hugeExponent = juce::String::repeatedString ("8", 48) + "e8888888888888888";
// Forty nines do not fit even a 64-bit exponent.
const auto tinyExponent = "0.5e-" + juce::String::repeatedString ("9", 40);
} // namespace

// Typed text: the number at the start counts; beyond the double range the
// reading saturates instead of overflowing an exponent accumulator.
TEST (NumberText, lenientDoubleReading)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { juce::String text; double value; };
    const Case cases[] = {
        { "20.6Hz", 20.6 },
        { "  -7.5", -7.5 },
        { "+3", 3.0 },
        { "1e3x", 1000.0 },
        { "abc", 0.0 },
        { "", 0.0 },
        { "+-1", 0.0 },
        { hugeExponent, inf },
        { "-" + hugeExponent, -inf },
        { "1" + juce::String::repeatedString ("0", 400), inf },
        { tinyExponent, 0.0 },
        { "0." + juce::String::repeatedString ("0", 400) + "1", 0.0 },
        { "-1e-999", -0.0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (NumberText::parseDouble (c.text), c.value) << c.text;

    // -0.0 == 0.0, so the last table row cannot see a lost sign; signbit can.
    EXPECT_TRUE (std::signbit (NumberText::parseDouble ("-1e-999")));
}

// Loaded text: the whole text must be the number, and the type must hold it.
TEST (NumberText, strictReadingTakesOnlyWholeNumbersInRange)
{
    struct IntCase { juce::String text; std::optional<int> value; };
    const IntCase ints[] = {
        { "42", 42 },
        { " -7 ", -7 },
        { "+2", 2 },
        { "-2147483648", std::numeric_limits<int>::min() },
        { "2147483647", std::numeric_limits<int>::max() },
        { "2147483648", std::nullopt },
        { "-99999999999", std::nullopt },
        { "12abc", std::nullopt },
        { "3.0", std::nullopt },
        { "", std::nullopt },
        { "+-3", std::nullopt },
        { "0x10", std::nullopt },
    };
    for (const auto& c : ints)
        EXPECT_EQ (NumberText::readInt (c.text), c.value) << c.text;

    struct DoubleCase { juce::String text; std::optional<double> value; };
    // A spelled-out "inf" is a value, while a number that merely overflows to infinity, or
    // underflows to 0, is refused.
    const DoubleCase doubles[] = {
        { "0.984375", 0.984375 },
        { "1e-06", 1.0e-6 },
        { " -0.5 ", -0.5 },
        { "1.0", 1.0 },
        { "inf", std::numeric_limits<double>::infinity() },
        { hugeExponent, std::nullopt },
        { tinyExponent, std::nullopt },
        { "0.5x", std::nullopt },
        { "1e", std::nullopt },
        { "", std::nullopt },
        { ".", std::nullopt },
    };
    for (const auto& c : doubles)
        EXPECT_EQ (NumberText::readDouble (c.text), c.value) << c.text;

    // NaN is unequal to itself and so cannot be a table row.
    const auto nan = NumberText::readDouble ("nan");
    ASSERT_TRUE (nan.has_value());
    EXPECT_TRUE (std::isnan (*nan));
}
