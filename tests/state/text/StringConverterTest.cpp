/*
 * Pins the exact texts that the displays, number formats and converters write, and the numbers
 * they read back. expectAllTexts walks both tables and some single cases, and runs twice: under
 * the default locale, then with a decimal comma set for the C library and C++ streams. A formatter
 * or parser that follows the locale would pass the first run and fail the second.
 */
#include "state/model/BoolState.h"
#include "state/text/FloatDisplays.h"
#include "state/model/FloatState.h"
#include "state/text/IntBasedStateStringConverter.h"
#include "state/text/NumberFormats.h"
#include "state/text/StringConverterFactory.h"

#include "support/CommaLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace
{
// One row: the function under test, its argument and the exact text; display only labels a
// failure.
struct DisplayCase
{
    const char* display;
    juce::String (*format) (float);
    float x;
    const char* text;
};

// The rows fix each curve. Percent truncates: 0.53f is stored just below 0.53, so it gives 52.
// Decibels count 6 per halving: 2^-3.5 gives -3.5 * 6 = -21.0. Delay runs linearly from -4 to 4
// ms. The band is 20 * 2^(8x) Hz: x = 0.5 gives 20 * 16 = 320. Low cut is "Off" at exactly 0 and
// high cut at exactly 1; the nearest rows show a frequency again.
const DisplayCase displayCases[] = {
    { "percent", FloatDisplays::percentDisplay, 0.53f, "52%" },
    { "percent", FloatDisplays::percentDisplay, 0.999f, "99%" },
    { "percent", FloatDisplays::percentDisplay, 1.0f, "100%" },
    { "decibel", FloatDisplays::decibelDisplay, 1.0f, "0.00dB" },
    { "decibel", FloatDisplays::decibelDisplay, 0.5f, "-6.00dB" },
    { "decibel", FloatDisplays::decibelDisplay, std::pow (2.0f, -3.5f), "-21.0dB" },
    { "decibel", FloatDisplays::decibelDisplay, 0.0f, "-Inf" },
    { "delay", FloatDisplays::delayDisplay, 0.0f, "-4.00ms" },
    { "delay", FloatDisplays::delayDisplay, 0.5f, "0.00ms" },
    { "delay", FloatDisplays::delayDisplay, 1.0f, "4.00ms" },
    { "band", FloatDisplays::bandFrequencyDisplay, 0.5f, "320Hz" },
    { "band", FloatDisplays::bandFrequencyDisplay, 1.0f, "5.12kHz" },
    { "band", FloatDisplays::bandFrequencyDisplay, 0.0f, "20.0Hz" },
    { "low cut", FloatDisplays::lowCutDisplay, 0.0f, "Off" },
    { "low cut", FloatDisplays::lowCutDisplay, 0.0000001f, "20.6Hz" },
    { "high cut", FloatDisplays::highCutDisplay, 1.0f, "Off" },
    { "high cut", FloatDisplays::highCutDisplay, 0.99999f, "21.1kHz" },
};

struct SignificantCase
{
    float x;
    int digits;
    const char* text;
};

// A zero before the point uses up a digit, so 0.5 to 3 digits is "0.50" and 0.0123 is "0.01".
// Above the digit count, the rest is filled with zeros: 1234.5 gives "1230".
const SignificantCase significantCases[] = {
    { 20.6017f, 3, "20.6" }, { 659.255f, 3, "659" }, { 100.0f, 3, "100" }, { 1.0f, 3, "1.00" },
    { 0.5f, 3, "0.50" },     { 0.0123f, 3, "0.01" }, { -21.0f, 3, "-21.0" }, { 1234.5f, 3, "1230" },
    { 0.0f, 3, "0.00" },     { 0.0f, 4, "0.000" },   { 0.0f, 1, "0" },       { -2.5f, 3, "-2.50" },
};

void expectAllTexts()
{
    for (const auto& c : displayCases)
        EXPECT_EQ (c.format (c.x), c.text) << c.display << " of " << c.x;

    for (const auto& c : significantCases)
        EXPECT_EQ (NumberFormats::formatSignificant (c.x, c.digits), c.text) << c.x << " to " << c.digits;

    // The "k" is chosen from the value, not from the rounded text: 999.9 rounds up to 1000 but
    // stays without it.
    EXPECT_EQ (NumberFormats::formatFrequency (999.9f), "1000");
    EXPECT_EQ (NumberFormats::formatFrequency (1000.0f), "1.00k");
    EXPECT_EQ (NumberFormats::formatFrequency (0.5f), "0.500");
    EXPECT_EQ (NumberFormats::formatFrequencyHz (3730.0f), "3.73kHz");
    EXPECT_EQ (NumberFormats::formatSeconds (-0.0025f), "-2.50ms");
    EXPECT_EQ (NumberFormats::formatSeconds (1.5f), "1.50s");

    EXPECT_EQ (FloatStateStringConverter::getShared()->toString (0.125f), "0.125");
    // The unit is dropped, not applied: "50%" reads as 50, not 0.5.
    EXPECT_EQ (FloatStateStringConverter::getShared()->fromString ("20.6Hz"), 20.6f);
    EXPECT_EQ (FloatStateStringConverter::getShared()->fromString ("50%"), 50.0f);
}

} // namespace

TEST (StringConverters, displayTextsAreExact)
{
    expectAllTexts();
}

TEST (StringConverters, displayTextsIgnoreCommaLocale)
{
    CommaLocale locale;
    if (! locale.isActive())
        GTEST_SKIP() << "no locale with a decimal comma could be set up (localedef failed)";

    // The C library now writes a comma: the texts must not.
    char probe[16];
    // The C library and the C++ streams keep separate locales, so both are probed. These are
    // ASSERTs because without a comma in force the checks below would prove nothing.
    std::snprintf (probe, sizeof (probe), "%.1f", 20.6);
    ASSERT_STREQ (probe, "20,6");
    // A stream takes the global locale when it is constructed, so this one must come after
    // CommaLocale.
    std::ostringstream stream;
    stream << 20.6;
    ASSERT_EQ (stream.str(), "20,6");

    expectAllTexts();
    EXPECT_EQ (NumberFormats::formatFrequencyHz (20.6017f), "20.6Hz");
}

TEST (StringConverters, integerTexts)
{
    const auto& converter = *IntBasedStateStringConverter::getShared();
    EXPECT_EQ (converter.toString (-42), "-42");
    EXPECT_EQ (converter.toString (7), "7");
    EXPECT_EQ (converter.fromString ("12abc"), 12);
    EXPECT_EQ (converter.fromString ("abc"), 0);
    EXPECT_EQ (converter.fromString ("  -7"), -7);
    // Too large for an int: the reading saturates at the maximum instead of wrapping.
    EXPECT_EQ (converter.fromString ("99999999999999999999"), 2147483647);

    // Every integer-based state shares the one instance.
    EXPECT_EQ (&BoolState().getConverter(), &converter);
}

TEST (StringConverters, factoryConverterWritesDisplayAndReadsPlainNumber)
{
    // Writing and reading are not inverses here: 0.5 is written as "50%", which reads back as 50.
    FloatState mix (0.5f, 0.5f, StringConverterFactory::createForFloat (FloatDisplays::percentDisplay));
    EXPECT_EQ (mix.getText(), "50%");
    EXPECT_EQ (mix.getTextForIndex (1), "100%");
    EXPECT_EQ (mix.getConverter().fromString ("50%"), 50.0f);
}
