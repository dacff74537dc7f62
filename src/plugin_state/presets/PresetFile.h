#pragma once

#include "plugin_state/transmit/PluginStateTransmitter.h"

#include <juce_core/juce_core.h>

#include <optional>

// The .fxp preset file: the VST 2 bank layout with an opaque chunk, a 160-byte
// big-endian header followed by the state chunk. Writing makes the bank
// layout; reading also finds the chunk of the single-program layout (its
// size at offset 56, the chunk at 60). Stateless; the message thread (the
// preset menu of the editor).
class PresetFile
{
public:
    static constexpr int headerSize = 160;
    static constexpr int minimumFileSize = 170;
    static constexpr juce::uint32 pluginCode = 0x57716a34;      // 'Wqj4'
    static constexpr juce::uint32 pluginVersion = 0x0002000A;   // 2.0.10

    // The header of a bank carrying a chunk of chunkSize bytes.
    static juce::MemoryBlock createBankHeader (juce::uint32 chunkSize);

    // Header, then the chunk.
    static void writeBankFile (juce::OutputStream& out, const juce::MemoryBlock& chunk);

    struct ChunkLocation
    {
        size_t offset = 0;
        size_t size = 0; // from the offset to the end of the file
    };

    // The chunk of a file of at least 170 bytes: the first of the size fields
    // at 156 and 56 that agrees with the file's byte size, whose chunk lies
    // inside the file and is state data (StateChunkReader::isStateData). The
    // magic words and the plug-in code are not examined, so that banks
    // written by other tools load.
    static std::optional<ChunkLocation> findChunk (const void* data, size_t size);

    // Writes the live message-side document as a bank in `format`; the
    // transmitter's own format is back as it was afterwards, so the host's
    // next save still writes its usual one. False when the registry lacks
    // the transmitter or the document.
    static bool writeBank (const ServiceProvider& registry, const std::optional<juce::String>& programTag,
                           juce::OutputStream& out, juce::int64 timestamp, PluginStateTransmitter::Format format);

    // Reads the whole stream and loads and applies the preset (source
    // "PresetManager"); an empty program name keeps the preset's own. True
    // when the document went live; every failure is reported through the
    // transmitter and leaves the live document as it was.
    static bool load (const ServiceProvider& registry, juce::InputStream& in, const juce::String& programName);
};
