/*
 * Checks the bank file that PresetFile writes and the search that finds a chunk inside such a file
 * again. One test reads the written header field by field. The other starts from well-formed
 * files, damages their size fields through putBigEndianAt or changes their layout, and compares
 * what find returns with an expected offset. Everything happens in memory blocks, so no file on
 * disk is needed.
 */
#include "plugin_state/ChunkTestData.h"

#include "plugin_state/presets/PresetFile.h"

#include <gtest/gtest.h>

namespace
{
juce::uint32 bigEndianAt (const juce::MemoryBlock& block, size_t offset)
{
    return juce::ByteOrder::bigEndianInt (static_cast<const char*> (block.getData()) + offset);
}

void putBigEndianAt (juce::MemoryBlock& block, size_t offset, juce::uint32 value)
{
    // The caller must pass a block that already holds offset + 4 bytes, as nothing here grows it.
    // The highest byte goes first: 0x43636e4b is stored as 43 63 6e 4b.
    auto* bytes = static_cast<juce::uint8*> (block.getData()) + offset;
    for (int i = 0; i < 4; ++i)
        bytes[i] = (juce::uint8) (value >> (24 - 8 * i));
}

juce::MemoryBlock bankOf (const juce::MemoryBlock& chunk)
{
    juce::MemoryOutputStream out;
    PresetFile::writeBankFile (out, chunk);
    return out.getMemoryBlock();
}

// The single-program layout: 60 bytes of header, the chunk size at 56.
juce::MemoryBlock programOf (const juce::MemoryBlock& chunk)
{
    juce::MemoryBlock file (60, true);
    putBigEndianAt (file, 0, 0x43636e4b);                          // "CcnK"
    // The size at 4 counts what follows it, so the 60 header bytes less the first 8 give 52; the
    // bank's 160 give 152 the same way.
    putBigEndianAt (file, 4, (juce::uint32) chunk.getSize() + 52);
    putBigEndianAt (file, 8, 0x46504368);                          // "FPCh"
    putBigEndianAt (file, 56, (juce::uint32) chunk.getSize());
    file.append (chunk.getData(), chunk.getSize());
    return file;
}

std::optional<PresetFile::ChunkLocation> find (const juce::MemoryBlock& file)
{
    return PresetFile::findChunk (file.getData(), file.getSize());
}
} // namespace

TEST (PresetFile, bankHeaderLayout)
{
    const auto chunk = chunkOf (sampleDocumentTree(), StateChunkWriter::Format::zip);
    const auto file = bankOf (chunk);
    const auto size = (juce::uint32) chunk.getSize();

    // The length is asserted first because the reads below use fixed offsets and would run past a
    // shorter block.
    ASSERT_EQ (file.getSize(), 160u + chunk.getSize());
    EXPECT_EQ (std::string (static_cast<const char*> (file.getData()), 4), "CcnK");
    EXPECT_EQ (bigEndianAt (file, 4), size + 152);
    EXPECT_EQ (std::string (static_cast<const char*> (file.getData()) + 8, 4), "FBCh");
    EXPECT_EQ (bigEndianAt (file, 12), 1u);
    EXPECT_EQ (std::string (static_cast<const char*> (file.getData()) + 16, 4), "Wqj4");
    EXPECT_EQ (bigEndianAt (file, 20), 0x0002000Au);
    EXPECT_EQ (bigEndianAt (file, 24), 1u);
    for (size_t i = 28; i < 156; ++i)
        ASSERT_EQ (static_cast<const char*> (file.getData())[i], 0) << i;
    EXPECT_EQ (bigEndianAt (file, 156), size);
    EXPECT_EQ (0, std::memcmp (static_cast<const char*> (file.getData()) + 160, chunk.getData(), chunk.getSize()));
}

TEST (PresetFile, chunkIsFoundWhereTheSizeFieldsAgree)
{
    const auto zip = chunkOf (sampleDocumentTree(), StateChunkWriter::Format::zip);
    const auto xml = chunkOf (sampleDocumentTree(), StateChunkWriter::Format::xml);
    const auto binary = chunkOf (sampleDocumentTree(), StateChunkWriter::Format::valueTree);

    auto otherMagic = bankOf (zip);
    putBigEndianAt (otherMagic, 0, 0x41424344);
    putBigEndianAt (otherMagic, 16, 0x41424344);

    // Both fields grow by 1000 and still differ by 152, so only a comparison with the file's
    // length can refuse this one.
    auto oversized = bankOf (zip);
    putBigEndianAt (oversized, 4, (juce::uint32) zip.getSize() + 152 + 1000);
    putBigEndianAt (oversized, 156, (juce::uint32) zip.getSize() + 1000);

    auto disagreeing = bankOf (zip);
    putBigEndianAt (disagreeing, 4, (juce::uint32) zip.getSize() + 151);

    // Read as signed integers these are -256 and -408. They still differ by 152, so agreement
    // alone must not be enough.
    auto huge = bankOf (zip);
    putBigEndianAt (huge, 4, 0xffffff00u);
    putBigEndianAt (huge, 156, 0xffffff00u - 152);

    auto withTrailing = bankOf (zip);
    withTrailing.append ("tail", 4);

    // 160 header bytes and a chunk of 9, with matching size fields and a zip tag in place.
    juce::MemoryBlock tooShort (169, true);
    const auto* tag = "#zip#";
    tooShort.copyFrom (tag, 160, 5);
    putBigEndianAt (tooShort, 4, 9 + 152);
    putBigEndianAt (tooShort, 156, 9);

    struct Case
    {
        const char* name;
        juce::MemoryBlock file;
        int offset; // -1: refused
    };

    const Case cases[] = {
        { "written bank", bankOf (zip), 160 },
        { "bank of xml", bankOf (xml), 160 },
        { "program layout of xml", programOf (xml), 60 },
        { "bank of the binary form", bankOf (binary), -1 },
        { "other magic and plug-in code", otherMagic, 160 },
        { "chunk size beyond the file", oversized, -1 },
        { "size fields disagree", disagreeing, -1 },
        { "negative sizes", huge, -1 },
        { "169 bytes", tooShort, -1 },
        { "bank with bytes after the chunk", withTrailing, 160 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto found = find (c.file);
        // Once this holds, a found chunk has an offset of 0 or more, so the casts below never see
        // -1.
        ASSERT_EQ (found.has_value(), c.offset >= 0);
        if (found)
        {
            EXPECT_EQ (found->offset, (size_t) c.offset);
            // The size runs to the end of the file, not to the size field's value: with "tail"
            // appended it is 4 more than the chunk.
            EXPECT_EQ (found->size, c.file.getSize() - (size_t) c.offset);
        }
    }
}
