/*
 * Turns normalised values into display texts. Each function maps x to its real quantity, and
 * NumberFormats writes the digits and unit, except for percentages. Both cut displays share one
 * curve and differ in which end reads "Off".
 */
#include "state/text/FloatDisplays.h"

#include "state/text/NumberFormats.h"

#include <cmath>

namespace FloatDisplays
{
namespace
{
const juce::String& minusInfinityText()
{
    static const juce::String text ("-Inf");
    return text;
}

juce::String cutDisplay (float x)
{
    // Ten octaves over the range: x = 1 gives 1024 * 20.6017, about 21096 Hz, shown as "21.1kHz".
    const float octaves = std::exp2 (10.0f * x);
    return NumberFormats::formatFrequencyHz ((float) (cutBaseFrequency() * (double) octaves));
}
} // namespace

double cutBaseFrequency()
{
    static const double frequency = 6.875 * std::pow (2.0, 19.0 / 12.0);
    return frequency;
}

juce::String percentDisplay (float x)
{
    const float percent = x * 100.0f;

    // Out-of-range and NaN inputs must not reach an overflowing conversion.
    if (! (percent == percent))
        return "0%";

    // 2147483520 is the largest float below 2^31; 2147483647 would round up to 2^31 and overflow
    // the cast.
    return juce::String ((int) juce::jlimit (-2147483648.0f, 2147483520.0f, percent)) + "%";
}

juce::String decibelDisplay (float x)
{
    // Zero would divide by zero below.
    if (x == 0.0f)
        return minusInfinityText();

    return NumberFormats::formatSignificant (-6.0f * std::log2 (1.0f / x), 3) + "dB";
}

juce::String delayDisplay (float x)
{
    return NumberFormats::formatSeconds (x * 0.008f - 0.004f);
}

juce::String bandFrequencyDisplay (float x)
{
    return NumberFormats::formatFrequencyHz (20.0f * std::exp2 (8.0f * x));
}

juce::String lowCutDisplay (float x)
{
    if (x == 0.0f)
        return "Off";

    return cutDisplay (x);
}

juce::String highCutDisplay (float x)
{
    if (x == 1.0f)
        return "Off";

    return cutDisplay (x);
}
} // namespace FloatDisplays
