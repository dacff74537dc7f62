/*
 * Checks UTF-8 strictly: isWellFormed steps over ASCII bytes itself and gives each other position
 * to decode, whose length tells it how far to move on. Empty input is well-formed.
 */
#include "framework/text/Utf8Sequence.h"

namespace Utf8Sequence
{
// Reads bytes[0] before looking at available, so at least one byte must be there. An ASCII lead
// also gives 0.
juce::juce_wchar decode (const uint8_t* bytes, size_t available, size_t& length)
{
    const auto lead = bytes[0];
    juce::juce_wchar minimum = 0;
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2, minimum = 0x80;
    else if (lead >= 0xe0 && lead <= 0xef)
        length = 3, minimum = 0x800;
    else if (lead >= 0xf0 && lead <= 0xf4)
        length = 4, minimum = 0x10000;
    else
        return 0;

    if (length > available)
        return 0;

    // The mask keeps the lead's payload bits, 0x0f for length 3: e2 82 ac gives 0x2, 0x82, then
    // 0x20ac.
    auto code = (juce::juce_wchar) (lead & (0x7f >> length));
    for (size_t i = 1; i < length; ++i)
    {
        if ((bytes[i] & 0xc0) != 0x80)
            return 0;
        code = (code << 6) | (juce::juce_wchar) (bytes[i] & 0x3f);
    }

    // The minimum rejects overlong forms: e0 80 80 decodes to 0, below 0x800.
    if (code < minimum || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return 0;
    return code;
}

bool isWellFormed (const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*> (data);
    for (size_t i = 0; i < size;)
    {
        if (bytes[i] == 0)
            return false;
        if (bytes[i] < 0x80)
        {
            ++i;
            continue;
        }
        size_t length = 0;
        if (decode (bytes + i, size - i, length) == 0)
            return false;
        i += length;
    }
    return true;
}
} // namespace Utf8Sequence
