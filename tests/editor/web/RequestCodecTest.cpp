/*
 * Checks the helpers that turn request and reply bytes into text: an unpadded, URL-friendly form
 * of base64, and the MD5 digest of a text's UTF-8 bytes. Fixed cases pin the exact letters, and
 * generated bytes check that decoding reverses encoding.
 */
#include "editor/web/RequestCodec.h"

#include <juce_cryptography/juce_cryptography.h>

#include <gtest/gtest.h>

#include <random>

TEST (RequestCodec, encodesWithoutPadding)
{
    const struct
    {
        const char* bytes;
        const char* text;
    } cases[] = {
        { "", "" }, { "a", "YQ" }, { "ab", "YWI" }, { "abc", "YWJj" }, { "abcd", "YWJjZA" },
        { "\xfb\xff", "-_8" }, // the two letters that differ from plain base64
    };
    for (const auto& c : cases)
    {
        // No case holds a zero byte, so strlen gives the true length; the generated bytes in the
        // next test may contain zeros.
        const auto length = (uint32_t) std::strlen (c.bytes);
        EXPECT_EQ (encodeBase64Url (c.bytes, length), c.text) << c.bytes;
        EXPECT_EQ (decodeBase64Url (c.text), std::string (c.bytes, length)) << c.text;
    }
}

TEST (RequestCodec, decodesAnyLengthAndRoundTrips)
{
    // One character carries 6 bits, too few for a byte, so it is dropped.
    EXPECT_EQ (decodeBase64Url ("Y"), "");           // a single final character gives nothing
    EXPECT_EQ (decodeBase64Url ("YWJjZ"), "abc");   // nor after full groups
    EXPECT_EQ (decodeBase64Url ("Y!I").size(), 2u); // nothing is rejected

    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random (7);
    for (uint32_t length = 0; length < 70; ++length)
    {
        std::string bytes (length, '\0');
        for (auto& b : bytes)
            b = (char) (random() & 0xff);
        const auto text = encodeBase64Url (bytes.data(), length);
        // Full groups of 3 bytes give 4 characters, and a rest of 1 or 2 bytes gives 2 or 3. For 5
        // bytes: 4 + 3 = 7.
        EXPECT_EQ ((uint32_t) text.length(), length / 3 * 4 + (length % 3 == 0 ? 0 : length % 3 + 1));
        EXPECT_FALSE (text.containsAnyOf ("=+/"));
        EXPECT_EQ (decodeBase64Url (text), bytes) << length;
    }
}

TEST (RequestCodec, digestCoversTheUtf8BytesAndEncodesIn22Characters)
{
    const auto empty = textDigest ({});
    ASSERT_EQ (empty.getSize(), 16u);
    EXPECT_EQ (juce::String::toHexString (empty.getData(), 16, 0), "d41d8cd98f00b204e9800998ecf8427e");

    // "é" is two bytes in UTF-8: c3 a9.
    const auto accented = textDigest (juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9")));
    EXPECT_EQ (juce::String::toHexString (accented.getData(), 16, 0),
               juce::MD5 (juce::MemoryBlock ("caf\xc3\xa9", 5)).toHexString());

    // 16 bytes are five full groups and one byte over: 20 + 2 = 22 characters.
    const auto encoded = encodeBase64Url (accented.getData(), 16);
    EXPECT_EQ (encoded.length(), 22);
    EXPECT_EQ (decodeBase64Url (encoded), std::string (static_cast<const char*> (accented.getData()), 16));
}
