#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

// Strict UTF-8: JUCE's own validity check lets overlong forms and stray
// continuation bytes through, and its string iterators then disagree about
// where such a sequence ends, which can step past the end of the text.
namespace Utf8Sequence
{
// The code point of the multi-byte sequence at `bytes` and its length; 0 when
// the sequence is not well-formed (bad lead or continuation byte, overlong,
// surrogate, beyond U+10FFFF, cut short).
juce::juce_wchar decode (const uint8_t* bytes, size_t available, size_t& length);

// True when the bytes are well-formed UTF-8 throughout (a NUL byte counts as
// not well-formed: text read from outside never holds one).
bool isWellFormed (const void* data, size_t size);
} // namespace Utf8Sequence
