#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <string>

// Byte data in text fields of web requests: base64url (RFC 4648, section 5)
// without "=" padding, and the MD5 digest of a text. The digest only tells a
// damaged envelope or reply from a whole one; it proves nothing about who
// sent it. Any thread.

// n bytes give 4 * (n / 3) characters, plus 2 or 3 for a final 1 or 2 bytes.
juce::String encodeBase64Url (const void* data, uint32_t size);

// Groups of 4 characters give 3 bytes, a final 2 or 3 characters 1 or 2
// bytes, a single final character nothing. Nothing is rejected: characters
// outside the alphabet decode as 0, and the caller's digest check catches the
// damage.
std::string decodeBase64Url (const juce::String& text);

// The 16-byte MD5 digest of the text's UTF-8 bytes (no terminating zero).
juce::MemoryBlock textDigest (const juce::String& text);
