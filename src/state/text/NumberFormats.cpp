/*
 * Builds display numbers in two stages: formatSignificant rounds and cuts the digits, and the
 * other functions choose scale and unit around it.
 */
#include "state/text/NumberFormats.h"

#include "state/text/NumberText.h"

#include <cmath>

namespace NumberFormats
{
juce::String formatSignificant (float x, int digits)
{
    // The cast of the exponent to int below needs a finite logarithm.
    if (! std::isfinite (x))
        return NumberText::general ((double) x);

    juce::String text;

    if (x != 0.0f)
    {
        const float exponent = std::ceil (std::log10 (std::fabs (x)));
        // For 20.6017 and 3 digits the exponent is 2, leaving 1 decimal. For 1234.5 it is 4, so
        // decimals is -1 and rounding goes to tens: 1230.
        const int decimals = digits - (int) exponent;
        const double scale = std::pow (10.0, (double) decimals);
        const double rounded = std::round ((double) x * scale) / scale;
        text = NumberText::fixed (rounded, juce::jmax (decimals, 0));
    }
    else
    {
        text = digits < 2 ? juce::String ("0") : "0.0" + juce::String::repeatedString ("0", digits - 2);
    }

    text = text.substring (0, digits + 1 + (x < 0.0f ? 1 : 0));

    // An exact power of ten can leave a bare point: 100 becomes "100.0", is cut to "100.", and
    // ends as "100".
    while (text.endsWithChar ('.'))
        text = text.dropLastCharacters (1);

    return text;
}

juce::String formatFrequency (float hz)
{
    if (hz >= 1000.0f)
        return formatSignificant (hz / 1000.0f, 3) + "k";

    if (hz >= 1.0f)
        return formatSignificant (hz, 3);

    // The leading zero uses up a character, so a fourth digit keeps three decimals: 0.5 gives
    // "0.500".
    return formatSignificant (hz, 4);
}

juce::String formatFrequencyHz (float hz)
{
    return formatFrequency (hz) + "Hz";
}

juce::String formatSeconds (float seconds)
{
    if (std::fabs (seconds) >= 1.0f)
        return formatSignificant (seconds, 3) + "s";

    return formatSignificant (seconds * 1000.0f, 3) + "ms";
}
} // namespace NumberFormats
