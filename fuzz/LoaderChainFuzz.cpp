// Feeds any bytes to the state loader chain, as a host restore would, and
// decodes whatever tree it reads.
#include "support/FuzzDocument.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const StateChunkReader reader ("PluginState", fuzzing::fuzzLimits());
    const auto outcome = reader.read (size > 0 ? data : nullptr, size);

    if (outcome.kind == StateChunkReader::Outcome::Kind::tree)
        fuzzing::decodeAndWrite (outcome.tree);

    return 0;
}
