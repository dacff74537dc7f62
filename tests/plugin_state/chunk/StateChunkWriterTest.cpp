/*
 * Checks the bytes that the state chunk writer produces in its four formats, and that the reader
 * gets the same values back from them. The binary form is compared with JUCE's own stream, and the
 * packed forms are unpacked with JUCE's classes and compared with the plain form they should hold.
 * Number texts get their own tests, because they must be exact and must not depend on the process
 * locale.
 */
#include "plugin_state/ChunkTestData.h"

#include "plugin_state/chunk/StateChunkReader.h"
#include "support/CommaLocale.h"

#include <gtest/gtest.h>

namespace
{
juce::String textOf (const juce::MemoryBlock& block) { return block.toString(); }

// Expects a zlib header at data, so callers must skip the chunk's tag first. The memory stream
// does not copy, which is fine because the data is read completely before returning.
juce::MemoryBlock unzlib (const void* data, size_t size)
{
    juce::GZIPDecompressorInputStream in (new juce::MemoryInputStream (data, size, false), true,
                                          juce::GZIPDecompressorInputStream::zlibFormat);
    juce::MemoryBlock out;
    in.readIntoMemoryBlock (out);
    return out;
}

// Reports errors without ending the test, so the returned tree may be invalid; callers that go on
// to use it should check that where it matters.
juce::ValueTree readBack (const juce::MemoryBlock& chunk)
{
    const auto outcome = StateChunkReader ("PluginState").read (chunk.getData(), chunk.getSize());
    EXPECT_TRUE (outcome.errors.isEmpty()) << outcome.errors.joinIntoString ("; ");
    return outcome.tree;
}
} // namespace

TEST (StateChunkWriter, binaryFormStartsWithTheRootTypeAndItsNul)
{
    const auto chunk = chunkOf (sampleDocumentTree(), StateChunkWriter::Format::valueTree);
    // Guards the next line, which reads twelve bytes: eleven letters and the NUL.
    ASSERT_GT (chunk.getSize(), 12u);
    // The length is given explicitly because a std::string made from the bare literal would stop
    // before the NUL and miss the byte in question.
    EXPECT_EQ (std::string (static_cast<const char*> (chunk.getData()), 12), std::string ("PluginState\0", 12));

    juce::MemoryOutputStream direct;
    sampleDocumentTree().writeToStream (direct);
    EXPECT_EQ (chunk, direct.getMemoryBlock());
}

TEST (StateChunkWriter, zipFormIsTagNulAndZlibStreamOfTheBinaryForm)
{
    const auto tree = sampleDocumentTree();
    const auto chunk = chunkOf (tree, StateChunkWriter::Format::zip);
    const auto* bytes = static_cast<const juce::uint8*> (chunk.getData());

    ASSERT_GT (chunk.getSize(), 8u);
    EXPECT_EQ (std::string ((const char*) bytes, 6), std::string ("#zip#\0", 6));
    // 0x78 0x9C is the zlib header for a 32 KB window and default compression. It follows directly
    // after the six bytes of the tag, where unzlib starts below.
    EXPECT_EQ (bytes[6], 0x78);
    EXPECT_EQ (bytes[7], 0x9C);
    EXPECT_EQ (unzlib (bytes + 6, chunk.getSize() - 6), chunkOf (tree, StateChunkWriter::Format::valueTree));
}

TEST (StateChunkWriter, chunksAreAppendedToTheDestination)
{
    juce::MemoryBlock block ("abc", 3);
    StateChunkWriter::write (sampleDocumentTree(), StateChunkWriter::Format::zip, block);
    // The three bytes already there must survive, followed by the six of the tag.
    EXPECT_EQ (std::string ((const char*) block.getData(), 9), std::string ("abc#zip#\0", 9));
}

TEST (StateChunkWriter, xmlFormHasDeclarationCrlfAndWrappedAttributes)
{
    const auto text = textOf (chunkOf (sampleDocumentTree(), StateChunkWriter::Format::xml));

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PluginState "));
    // The reader refuses document type declarations, so writing one would make the chunk
    // unreadable.
    EXPECT_FALSE (text.contains ("<!DOCTYPE"));
    // With the CRLF pairs taken out, a remaining '\n' would be a bare line feed.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
    EXPECT_TRUE (text.contains ("<float id=\"mix\" value=\"0.25\"/>"));
    EXPECT_TRUE (text.contains ("<bool id=\"bandOn\" value=\"1\"/>"));
    // A whole double keeps its ".0", while the bool above is written as a plain 1.
    EXPECT_TRUE (text.contains ("<float value=\"1.0\"/>"));
    EXPECT_TRUE (text.contains ("value=\"0.8949999809265137\"")); // the double equal to 0.895f
}

TEST (StateChunkWriter, xmlNumbersIgnoreACommaLocale)
{
    // Has to be written before the locale changes, as this is the text to compare with.
    const auto expected = chunkOf (sampleDocumentTree(), StateChunkWriter::Format::xml);

    CommaLocale locale;
    if (! locale.isActive())
        GTEST_SKIP() << "no locale with a decimal comma could be set up";

    // Proves that the locale has an effect; otherwise the comparison below would pass without
    // testing anything.
    ASSERT_EQ (juce::String (0.25, 2), "0,25"); // JUCE's own number text now has a comma

    const auto chunk = chunkOf (sampleDocumentTree(), StateChunkWriter::Format::xml);
    EXPECT_EQ (chunk, expected);
    const auto tree = readBack (chunk);
    // Reads the number back while the comma locale is still active, so parsing is covered as well
    // as writing.
    EXPECT_EQ ((double) tree.getChildWithProperty ("id", "mix").getProperty ("value"), 0.25);
}

TEST (StateChunkWriter, zipFileFormHoldsTheXmlAsEntryData)
{
    const auto tree = sampleDocumentTree();
    const auto chunk = chunkOf (tree, StateChunkWriter::Format::zipFile);
    const auto* bytes = static_cast<const char*> (chunk.getData());

    EXPECT_EQ (std::string (bytes, 10), std::string ("#zipFile#\0", 10));
    // The signature of a zip entry, directly after the nine characters of the tag and its NUL.
    EXPECT_EQ (std::string (bytes + 10, 4), "PK\x03\x04");

    // The archive owns the stream, but the stream only refers to the chunk's bytes, so chunk has
    // to outlive both.
    juce::ZipFile archive (new juce::MemoryInputStream (bytes + 10, chunk.getSize() - 10, false), true);
    ASSERT_EQ (archive.getNumEntries(), 1);
    EXPECT_EQ (archive.getEntry (0)->filename, "data");
    // The caller owns the entry stream. Being declared after the archive, it is destroyed before
    // it.
    std::unique_ptr<juce::InputStream> entry (archive.createStreamForEntry (0));
    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->readEntireStreamAsString(), textOf (chunkOf (tree, StateChunkWriter::Format::xml)));
}

TEST (StateChunkWriter, everyFormatReadsBackToTheSameValues)
{
    const auto tree = sampleDocumentTree();

    for (auto format : { StateChunkWriter::Format::valueTree, StateChunkWriter::Format::zip,
                         StateChunkWriter::Format::xml, StateChunkWriter::Format::zipFile })
    {
        SCOPED_TRACE ((int) format);
        const auto back = readBack (chunkOf (tree, format));
        ASSERT_TRUE (back.isValid());
        EXPECT_EQ (back.getNumChildren(), tree.getNumChildren());
        EXPECT_EQ (back.getProperty ("ProgramName").toString(), "Init");
        EXPECT_EQ ((double) back.getChildWithProperty ("id", "mix").getProperty ("value"), 0.25);
        EXPECT_EQ ((int) back.getChildWithProperty ("id", "usedWave").getProperty ("value"), 7);
        EXPECT_TRUE ((bool) back.getChildWithProperty ("id", "bandOn").getProperty ("value"));
        // Compares with the widened float, not with 0.895: the nearest float is
        // 0.8949999809265137, and that value must come through each format unchanged.
        EXPECT_EQ ((double) back.getChildWithProperty ("id", "oneShotEndPhase").getChild (1).getProperty ("value"),
                   (double) 0.895f);
    }

    // Full equivalence also compares value types. It is asked of the binary form, which stores
    // them; XML attributes are text.
    EXPECT_TRUE (readBack (chunkOf (tree, StateChunkWriter::Format::valueTree)).isEquivalentTo (tree));
}

TEST (StateChunkWriter, doubleTextsRoundTrip)
{
    struct Case { double value; const char* text; };
    // Whole numbers keep a ".0", a widened float needs 16 digits to be exact, and the exponent
    // form goes without ".0".
    const Case cases[] = { { 0.5, "0.5" }, { 1.0, "1.0" }, { 0.0, "0.0" }, { -2.0, "-2.0" },
                           { (double) 0.525f, "0.5249999761581421" }, { 1.0e20, "1e+20" } };

    for (const auto& c : cases)
    {
        EXPECT_EQ (StateChunkWriter::doubleToText (c.value), c.text);
        // Exact equality on purpose: a text with too few digits would read back as a neighbouring
        // double.
        EXPECT_EQ (juce::String (c.text).getDoubleValue(), c.value);
    }
}
