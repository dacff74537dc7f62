#pragma once

#include <juce_core/juce_core.h>

// The layout of the documents of the plug-in's earlier generation: a raw
// record of 7804 bytes (a little-endian version word, a 24-byte program name,
// 1944 body words), also found as 7808 bytes with the version word repeated
// in front. Only recognised: no conversion to the current document exists.
// Stateless; any thread.
class DocumentConverter
{
public:
    static constexpr int latestVersion = 0;
    static constexpr int bodyWords = 1944;
    static constexpr int programNameBytes = 24;
    static constexpr int documentSize = 4 + programNameBytes + 4 * bodyWords; // 7804
    static constexpr int bufferSize = documentSize + 4;                     // 7808

    // The first 32-bit word, signed; 0 for data shorter than a word.
    static int versionOf (const void* data, size_t size);

    // 7804 for version 0, -1 for any other.
    static int expectedSize (int version);

    // A document of a known version at its size, or that size + 4 with the
    // first two words equal.
    static bool isLegacyDocument (const void* data, size_t size);
};
