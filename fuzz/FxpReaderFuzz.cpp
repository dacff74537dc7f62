// Feeds any bytes to the preset file reader, then the chunk it finds to the
// loader chain.
#include "plugin_state/presets/PresetFile.h"
#include "support/FuzzDocument.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto chunk = PresetFile::findChunk (data, size);

    if (! chunk)
        return 0;

    if (chunk->offset + chunk->size != size)
        std::abort();

    static const StateChunkReader reader ("PluginState", fuzzing::fuzzLimits());
    const auto outcome = reader.read (data + chunk->offset, chunk->size);

    if (outcome.kind == StateChunkReader::Outcome::Kind::tree)
        fuzzing::decodeAndWrite (outcome.tree);

    return 0;
}
