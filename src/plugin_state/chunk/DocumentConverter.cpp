/*
 * Recognises a raw document of the earlier generation by its length and leading version word
 * alone; the body is not examined.
 */
#include "plugin_state/chunk/DocumentConverter.h"

int DocumentConverter::versionOf (const void* data, size_t size)
{
    if (data == nullptr || size < 4)
        return 0;

    return (int) juce::ByteOrder::littleEndianInt (data);
}

int DocumentConverter::expectedSize (int version)
{
    return version == 0 ? documentSize : -1;
}

bool DocumentConverter::isLegacyDocument (const void* data, size_t size)
{
    if (data == nullptr || size < 8)
        return false;

    const auto version = versionOf (data, size);
    const auto expected = expectedSize (version);

    if (expected < 0)
        return false;

    if (size == (size_t) expected)
        return true;

    const auto* bytes = static_cast<const char*> (data);
    // The length is compared first, so only 7808 bytes get this far; with version 0 the second
    // word must be 0 too.
    return size == (size_t) expected + 4 && juce::ByteOrder::littleEndianInt (bytes + 4) == (juce::uint32) version;
}
