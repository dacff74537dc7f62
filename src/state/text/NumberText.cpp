#include "state/text/NumberText.h"

#include <charconv>
#include <cstdlib>
#include <limits>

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
    return text.getDoubleValue();
}
} // namespace NumberText
