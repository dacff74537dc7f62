/*
 * Wraps state chunks in a bank header and finds them again in a file. Writing goes from the live
 * message-domain document through a snapshot to a chunk in memory, whose size must be known before
 * the header can be made. Reading goes from the stream into memory, through findChunk to the
 * transmitter's load, and the result is then applied. The registry supplies the services for both
 * ways.
 */
#include "plugin_state/presets/PresetFile.h"

#include "editor/text/Texts.h"
#include "framework/factory/ProductFactoryBase.h"
#include "plugin_state/document/PluginStateBase.h"
#include "plugin_state/chunk/StateChunkReader.h"

namespace
{
void putBigEndian (juce::MemoryBlock& block, size_t offset, juce::uint32 value)
{
    // The caller keeps offset + 4 inside the block; 0x00000120 is stored as 00 00 01 20.
    auto* bytes = static_cast<juce::uint8*> (block.getData()) + offset;
    bytes[0] = (juce::uint8) (value >> 24);
    bytes[1] = (juce::uint8) (value >> 16);
    bytes[2] = (juce::uint8) (value >> 8);
    bytes[3] = (juce::uint8) value;
}

juce::int64 readBigEndian (const juce::uint8* bytes)
{
    // The cast to signed turns a size field of 0x80000000 or more negative, which findChunk then
    // rejects.
    return (juce::int32) juce::ByteOrder::bigEndianInt (bytes);
}

constexpr juce::uint32 fourCharacters (const char (&text)[5])
{
    // The array length of five counts the closing zero, so a literal must have four letters. The
    // first one lands in the top byte: "CcnK" gives 0x43636E4B and stays readable in the file.
    return ((juce::uint32) (juce::uint8) text[0] << 24) | ((juce::uint32) (juce::uint8) text[1] << 16)
           | ((juce::uint32) (juce::uint8) text[2] << 8) | (juce::uint32) (juce::uint8) text[3];
}
} // namespace

juce::MemoryBlock PresetFile::createBankHeader (juce::uint32 chunkSize)
{
    // The true zero-fills the block, so bytes not written below stay zero.
    juce::MemoryBlock header ((size_t) headerSize, true);
    putBigEndian (header, 0, fourCharacters ("CcnK"));
    // Counts what follows the first eight bytes: a chunk of 100 gives 252 in a file of 260.
    putBigEndian (header, 4, chunkSize + (juce::uint32) (headerSize - 8));
    putBigEndian (header, 8, fourCharacters ("FBCh"));
    putBigEndian (header, 12, 1);
    putBigEndian (header, 16, pluginCode);
    putBigEndian (header, 20, pluginVersion);
    putBigEndian (header, 24, 1);
    // 28 to 155: zero.
    putBigEndian (header, 156, chunkSize);
    return header;
}

void PresetFile::writeBankFile (juce::OutputStream& out, const juce::MemoryBlock& chunk)
{
    out.write (createBankHeader ((juce::uint32) chunk.getSize()).getData(), (size_t) headerSize);
    out.write (chunk.getData(), chunk.getSize());
}

std::optional<PresetFile::ChunkLocation> PresetFile::findChunk (const void* data, size_t size)
{
    // The minimum also covers the field reads below, which end before byte 160, and keeps size -
    // chunkStart from wrapping.
    if (data == nullptr || size < (size_t) minimumFileSize)
        return std::nullopt;

    const auto* bytes = static_cast<const juce::uint8*> (data);
    const auto byteSize = readBigEndian (bytes + 4);

    for (const size_t sizeField : { (size_t) 156, (size_t) 56 })
    {
        // With a byte size of 252, the field at 156 must hold 252 - 156 + 4 = 100; the one at 56
        // would have to hold 200.
        const auto chunkSize = readBigEndian (bytes + sizeField);
        const auto chunkStart = sizeField + 4;

        // The size fields must agree with each other and with the bytes
        // really there.
        if (chunkSize != byteSize - (juce::int64) sizeField + 4 || chunkSize < 0
            || (juce::uint64) chunkSize > (juce::uint64) (size - chunkStart))
            continue;

        if (StateChunkReader::isStateData (bytes + chunkStart, (size_t) chunkSize))
            return ChunkLocation { chunkStart, size - chunkStart };
    }

    return std::nullopt;
}

bool PresetFile::writeBank (const ServiceProvider& registry, const std::optional<juce::String>& programTag,
                            juce::OutputStream& out, juce::int64 timestamp, PluginStateTransmitter::Format format)
{
    auto* factory = registry.getService<ProductFactoryBase> (ServiceDomain::instance);
    auto* transmitter = registry.getService<PluginStateTransmitter> (ServiceDomain::instance);
    auto* live = registry.getService<PluginStateBase> (ServiceDomain::message);

    if (factory == nullptr || transmitter == nullptr || live == nullptr)
        return false;

    // The format goes with the request: the transmitter's own is read by a
    // host's save on the host's thread meanwhile.
    juce::MemoryBlock chunk;
    StateTransferRequest request (chunk, factory->createState());
    request.programTag = programTag;
    request.timestamp = timestamp;
    request.format = format;
    // The snapshot comes first, since save works from the request; chunk is written out only after
    // that.
    transmitter->snapshotState (*live, request);
    transmitter->save (request);

    writeBankFile (out, chunk);
    return true;
}

bool PresetFile::load (const ServiceProvider& registry, juce::InputStream& in, const juce::String& programName)
{
    auto* transmitter = registry.getService<PluginStateTransmitter> (ServiceDomain::instance);
    if (transmitter == nullptr)
        return false;

    juce::MemoryBlock file;
    in.readIntoMemoryBlock (file);

    const auto location = findChunk (file.getData(), file.getSize());

    if (! location.has_value())
    {
        // A result carrying just the error text goes through apply, the same route as the result
        // of a real load.
        PluginStateTransmitter::Result failed;
        failed.errors.add (Texts::getInstance().errorPresetFailedToLoadBinaryData.get());
        transmitter->apply (failed);
        return false;
    }

    StateLoadRequest request;
    // Points into file, which therefore has to outlive the load call.
    request.data = static_cast<const char*> (file.getData()) + location->offset;
    request.size = (juce::uint32) location->size;
    request.programName = programName;
    request.source = LoadingRequester::PresetManager;

    auto result = transmitter->load (request);
    return transmitter->apply (result);
}
