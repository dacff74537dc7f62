#include "state/text/NumberText.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>

namespace NumberText
{
namespace
{
juce::String fromChars (const char* begin, const std::to_chars_result& result)
{
    if (result.ec != std::errc())
        return {};

    return juce::String (begin, (size_t) (result.ptr - begin));
}

// The text without the blanks around it and without a leading "+", which
// std::from_chars does not take; empty when a sign follows the "+".
std::string numberPart (const juce::String& text)
{
    auto number = text.trim().toStdString();

    if (! number.empty() && number.front() == '+')
    {
        number.erase (0, 1);

        if (! number.empty() && (number.front() == '-' || number.front() == '+'))
            return {};
    }

    return number;
}

template <typename T>
std::optional<T> readWhole (const juce::String& text)
{
    const auto number = numberPart (text);
    const auto* begin = number.data();
    const auto* end = begin + number.size();
    T value {};

    if (begin == end)
        return std::nullopt;

    const auto result = std::from_chars (begin, end, value);

    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;

    return value;
}

// Whether the decimal number in [begin, end) (digits, an optional point and
// an optional exponent, as std::from_chars matched it) lies above the double
// range rather than below it: the power of ten of its first significant digit
// plus its exponent is positive. The exponent is read saturated, so no digit
// run can overflow it.
bool isAboveRange (const char* begin, const char* end)
{
    long power = 0;
    bool seenPoint = false, seenDigit = false;
    const auto* p = begin;

    for (; p != end && *p != 'e' && *p != 'E'; ++p)
    {
        if (*p == '.')
            seenPoint = true;
        else if (*p != '0' || seenDigit)
        {
            if (! seenDigit)
                seenDigit = true;
            if (! seenPoint)
                ++power;
        }
        else if (seenPoint)
            --power;
    }

    long exponent = 0;
    bool negativeExponent = false;

    if (p != end)
    {
        ++p;
        if (p != end && (*p == '-' || *p == '+'))
            negativeExponent = *p++ == '-';

        for (; p != end && *p >= '0' && *p <= '9'; ++p)
            exponent = std::min (exponent * 10 + (*p - '0'), 100000L);
    }

    return power + (negativeExponent ? -exponent : exponent) > 0;
}
} // namespace

juce::String fixed (double value, int decimals)
{
    char buffer[400];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::fixed,
                                       juce::jlimit (0, 60, decimals));
    return fromChars (buffer, result);
}

juce::String general (double value)
{
    char buffer[64];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::general, 6);
    return fromChars (buffer, result);
}

int parseInt (const juce::String& text)
{
    // strtol reads decimal digits the same in every locale; only its range
    // is wider than int.
    const auto value = std::strtol (text.toRawUTF8(), nullptr, 10);
    return (int) juce::jlimit ((long) std::numeric_limits<int>::min(), (long) std::numeric_limits<int>::max(), value);
}

double parseDouble (const juce::String& text)
{
    const auto number = numberPart (text.trimStart());
    const auto* begin = number.data();
    const auto* end = begin + number.size();
    const bool negative = begin != end && *begin == '-';
    double value = 0.0;
    const auto result = std::from_chars (begin, end, value);

    if (result.ec == std::errc::invalid_argument)
        return 0.0;

    if (result.ec == std::errc::result_out_of_range)
    {
        const auto* digits = negative ? begin + 1 : begin;
        const auto magnitude = isAboveRange (digits, result.ptr) ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -magnitude : magnitude;
    }

    return value;
}

std::optional<int> readInt (const juce::String& text)
{
    return readWhole<int> (text);
}

std::optional<double> readDouble (const juce::String& text)
{
    return readWhole<double> (text);
}
} // namespace NumberText
