#include "framework/text/Utf8Sequence.h"

#include <gtest/gtest.h>

#include <string>

TEST (Utf8Sequence, onlyWellFormedTextPasses)
{
    const struct
    {
        std::string bytes;
        bool wellFormed;
    } cases[] = {
        { "", true },
        { "plain", true },
        { "f\xc3\xbcr \xe2\x82\xac \xf0\x9f\x8e\xb5", true },
        { "\xf4\x8f\xbf\xbf", true },       // U+10FFFF
        { std::string ("a\0b", 3), false }, // a NUL byte
        { "\xc0\x86", false },              // overlong two-byte form
        { "\xc1\xbf", false },
        { "\xe0\x80\x8a", false },          // overlong three-byte form
        { "\xf0\x80\x80\x8a", false },      // overlong four-byte form
        { "\xed\xa0\x80", false },          // a surrogate
        { "\xf4\x90\x80\x80", false },      // beyond U+10FFFF
        { "\x80", false },                  // a stray continuation byte
        { "\xc3", false },                  // cut short at the end
        { "\xe2\x82", false },
        { "\xc3\x28", false },              // bad continuation byte
    };
    for (const auto& c : cases)
        EXPECT_EQ (Utf8Sequence::isWellFormed (c.bytes.data(), c.bytes.size()), c.wellFormed)
            << juce::String::toHexString (c.bytes.data(), (int) c.bytes.size());
}
