#pragma once

#include "framework/services/ServiceProvider.h"
#include "plugin_state/chunk/StateChunkWriter.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

class PluginStateBase;

// What the state transmitter is asked to save: the block the chunk is
// appended to, the program name and optional tag to write, the registry the
// encoding answers with (none: a private empty one), the document to encode
// (a fresh one the caller fills with the transmitter's snapshot) and the
// time stamp in milliseconds since 1970 (0: none written) and the chunk's
// format (none: the transmitter's own, the host's). Plain value; the thread
// of the save.
struct StateTransferRequest
{
    StateTransferRequest (juce::MemoryBlock& destinationBlock, std::shared_ptr<PluginStateBase> document)
        : destination (destinationBlock), state (std::move (document))
    {
    }

    juce::MemoryBlock& destination;
    juce::String programName;
    std::optional<juce::String> programTag;
    std::shared_ptr<ServiceProvider> serviceProvider;
    std::shared_ptr<PluginStateBase> state;
    juce::int64 timestamp = 0;
    std::optional<StateChunkWriter::Format> format;
};
