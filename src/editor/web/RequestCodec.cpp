/*
 * Turns bytes into URL-safe text and back, and computes the digest that shows whether a text
 * arrived whole. Both directions work from one alphabet: the reverse table is derived from it on
 * first use, so a change to the alphabet reaches encoding and decoding alike.
 */
#include "editor/web/RequestCodec.h"

#include <juce_cryptography/juce_cryptography.h>

#include <array>

namespace
{
const char* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

const std::array<uint8_t, 256>& decodingTable()
{
    static const auto table = []
    {
        // Zero-filled, so a byte outside the alphabet decodes like 'A', whose value is 0 as well.
        std::array<uint8_t, 256> t {};
        for (uint8_t i = 0; i < 64; ++i)
            t[(uint8_t) alphabet[i]] = i;
        return t;
    }();
    return table;
}
} // namespace

juce::String encodeBase64Url (const void* data, uint32_t size)
{
    const auto* bytes = static_cast<const uint8_t*> (data);
    std::string out;
    out.reserve ((size_t) (size / 3) * 4 + 3);

    uint32_t i = 0;
    for (; i + 3 <= size; i += 3)
    {
        // Three bytes make 24 bits, cut into four 6-bit indexes: "Man" is 0x4D616E, giving 19, 22,
        // 5 and 46, so "TWFu".
        const uint32_t group = ((uint32_t) bytes[i] << 16) | ((uint32_t) bytes[i + 1] << 8) | bytes[i + 2];
        out += alphabet[(group >> 18) & 63];
        out += alphabet[(group >> 12) & 63];
        out += alphabet[(group >> 6) & 63];
        out += alphabet[group & 63];
    }

    // Leftover bits are filled up with zeros on the right: the single byte 0x4D gives 19 and 16,
    // so "TQ".
    if (size - i == 1)
    {
        out += alphabet[bytes[i] >> 2];
        out += alphabet[(bytes[i] & 3) << 4];
    }
    else if (size - i == 2)
    {
        out += alphabet[bytes[i] >> 2];
        out += alphabet[((bytes[i] & 3) << 4) | (bytes[i + 1] >> 4)];
        out += alphabet[(bytes[i + 1] & 15) << 2];
    }

    return juce::String (out.data(), out.size());
}

std::string decodeBase64Url (const juce::String& text)
{
    const auto& table = decodingTable();
    const auto* chars = reinterpret_cast<const uint8_t*> (text.toRawUTF8());
    const auto length = text.getNumBytesAsUTF8();

    // A std::string, because decoded bytes may hold zeros and need not be UTF-8.
    std::string out;
    out.reserve (length / 4 * 3 + 2);

    size_t i = 0;
    for (; i + 4 <= length; i += 4)
    {
        const uint32_t group = ((uint32_t) table[chars[i]] << 18) | ((uint32_t) table[chars[i + 1]] << 12)
                               | ((uint32_t) table[chars[i + 2]] << 6) | table[chars[i + 3]];
        out += (char) (group >> 16);
        out += (char) ((group >> 8) & 0xff);
        out += (char) (group & 0xff);
    }

    // One leftover character carries just 6 bits, too few for a byte. "TQ" makes the group
    // 0x4D0000, whose top byte is 0x4D.
    const auto rest = length - i;
    if (rest >= 2)
    {
        const uint32_t group = ((uint32_t) table[chars[i]] << 18) | ((uint32_t) table[chars[i + 1]] << 12)
                               | (rest == 3 ? ((uint32_t) table[chars[i + 2]] << 6) : 0u);
        out += (char) (group >> 16);
        if (rest == 3)
            out += (char) ((group >> 8) & 0xff);
    }
    return out;
}

juce::MemoryBlock textDigest (const juce::String& text)
{
    return juce::MD5 (text.toUTF8()).getRawChecksumData();
}
