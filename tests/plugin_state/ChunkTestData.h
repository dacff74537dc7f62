#pragma once

#include "plugin_state/chunk/StateChunkWriter.h"
#include "state/codec/ValueTreeAccessor.h"

#include <juce_data_structures/juce_data_structures.h>

#include <string>

// A small document tree in the form the encoder writes: a versioned
// "PluginState" root with leaves, meta data and an array.
inline juce::ValueTree sampleDocumentTree()
{
    auto root = ValueTreeAccessor::createNode ("PluginState", {}, {
        ValueTreeAccessor::createNode ("PluginStateMetaData", "metaData", {
            juce::ValueTree ("string").setProperty ("id", "version", nullptr).setProperty ("value", "4", nullptr),
        }),
        ValueTreeAccessor::createFloatValue ("mix", 0.25f),
        ValueTreeAccessor::createBoolValue ("bandOn", true),
        ValueTreeAccessor::createIntValue ("usedWave", 7),
        ValueTreeAccessor::createFloatArray ("oneShotEndPhase", { 0.984375f, 0.895f, 1.0f }),
    });
    root.setProperty ("version", "4", nullptr);
    root.setProperty ("ProgramName", "Init", nullptr);
    return root;
}

inline juce::MemoryBlock chunkOf (const juce::ValueTree& tree, StateChunkWriter::Format format)
{
    juce::MemoryBlock block;
    StateChunkWriter::write (tree, format, block, 1700000000000);
    return block;
}

inline juce::MemoryBlock bytesOf (const std::string& text)
{
    return juce::MemoryBlock (text.data(), text.size());
}

inline juce::MemoryBlock zlibOf (const juce::MemoryBlock& data)
{
    juce::MemoryBlock block;
    {
        juce::MemoryOutputStream out (block, false);
        juce::GZIPCompressorOutputStream zlib (out, -1);
        zlib.write (data.getData(), data.getSize());
    }
    return block;
}

// XML the chunk reader recognises (the root tag hides in the document type's
// quotes) that declares an entity expanding to itself: JUCE's parser
// recurses on it until the stack overflows.
inline std::string selfReferringEntityXml (const std::string& internalSubset = "[<!ENTITY a \"&&a;\">]")
{
    return "<?xml version=\"1.0\"?><!DOCTYPE x \"<PluginState \" > " + internalSubset
           + "><PluginState version=\"4\" ProgramName=\"&a;\"><!--" + std::string (300, 'x') + "--></PluginState>";
}

// "#zip#", NUL and the zlib stream of data.
inline juce::MemoryBlock zipChunkOf (const juce::MemoryBlock& data)
{
    auto block = bytesOf (std::string ("#zip#", 6));
    block.append (zlibOf (data).getData(), zlibOf (data).getSize());
    return block;
}
