/*
 * Feeds hand-built and writer-made byte blocks to the state chunk reader and checks the outcome
 * kind, the error texts and the root type of the tree. Chunks mostly go through a small helper
 * that builds a new reader per call, so no state passes from one case to the next. The first test
 * maps the beginnings of chunks to the loader that takes them; later ones cover packed chunks with
 * their limits, and XML that has to be turned down early. The last test covers the separate static
 * check for preset files, whose rules differ from those of reading.
 */
#include "plugin_state/ChunkTestData.h"

#include "editor/text/Texts.h"
#include "plugin_state/chunk/StateChunkReader.h"

#include <gtest/gtest.h>

namespace
{
using Kind = StateChunkReader::Outcome::Kind;

StateChunkReader::Outcome readChunk (const juce::MemoryBlock& chunk, StateChunkReader::Limits limits = {})
{
    return StateChunkReader ("PluginState", limits).read (chunk.getData(), chunk.getSize());
}

// Builds a document of 79 + padding bytes for the default root: 40 for the declaration with its
// CRLF, 13 for the start of the root tag, 12 for the version attribute and 14 for the end tag.
// rootTag needs its leading '<', because the end tag is made by dropping the first character and
// trimming the blank.
juce::String xmlText (int padding, const std::string& rootTag = "<PluginState ")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + juce::String (rootTag) + "version=\"4\">"
           + juce::String::repeatedString (" ", padding) + "</" + juce::String (rootTag).substring (1).trim() + ">";
}

juce::MemoryBlock xmlChunk (int padding, const std::string& rootTag = "<PluginState ")
{
    const auto text = xmlText (padding, rootTag);
    return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// Little-endian 32-bit words at the start of a zeroed block.
juce::MemoryBlock words (std::initializer_list<juce::uint32> values, size_t size)
{
    // The size has to be at least four bytes per value, because the loop writes straight into the
    // block. Value 1 becomes the bytes 1, 0, 0, 0 whatever the byte order of the machine.
    juce::MemoryBlock block (size, true);
    size_t offset = 0;
    for (auto v : values)
    {
        auto* bytes = static_cast<juce::uint8*> (block.getData()) + offset;
        for (int i = 0; i < 4; ++i)
            bytes[i] = (juce::uint8) (v >> (8 * i));
        offset += 4;
    }
    return block;
}

// Comes from the program's own text table, so rewording that message does not break the cases; the
// other loader messages are spelled out in the table below.
juce::String binaryText() { return Texts::getInstance().errorPresetFailedToLoadBinaryData.get(); }
} // namespace

TEST (StateChunkReader, loaderRecognitionTable)
{
    const auto xml = xmlText (200);
    // With 200 blanks the document has 279 bytes, above the 213 on which the XML cases turn;
    // xmlChunk (10) gives 89 bytes and falls below.
    ASSERT_GE (xml.getNumBytesAsUTF8(), 213u);

    struct Case
    {
        const char* name;
        juce::MemoryBlock data;
        Kind kind;
        // The expected messages joined by '|'. An empty text means no message, which a failed
        // outcome can have too.
        juce::String error;
    };

    const auto binary = chunkOf (sampleDocumentTree(), StateChunkWriter::Format::valueTree);
    auto truncated = binary;
    // Cutting the end leaves the root type at the front intact, so the chunk is still taken for a
    // binary tree and then fails as an invalid one.
    truncated.setSize (binary.getSize() - 3);

    // A name of accented letters, each written as a character reference:
    // the root's start tag ends far beyond the first 213 bytes.
    auto longName = sampleDocumentTree();
    // An accented letter takes six characters as &#233;, so one word with its blank takes 14 and
    // twenty take 280, more than 213 on their own.
    longName.setProperty ("ProgramName", juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9t\xc3\xa9 "), 20), nullptr);

    // The message tells how far a chunk got: "No matching Loader found." means that no loader took
    // it, other texts that one did and then failed. The zip tag counts only with its NUL, so
    // "#zip#x" matches nothing while "#zip#" and NUL with garbage behind it fails in the zip
    // loader. A first word of 0 or 0xffffffff, which is -1 when signed, means a legacy document; 1
    // does not, and three bytes are too few for a word.
    const Case cases[] = {
        { "binary value tree", binary, Kind::tree, {} },
        { "binary, cut short", truncated, Kind::failed, "ValueTree invalid." },
        { "another root type", bytesOf (std::string ("PluginStatf\0\0\0", 14)), Kind::failed, "No matching Loader found." },
        { "zip", chunkOf (sampleDocumentTree(), StateChunkWriter::Format::zip), Kind::tree, {} },
        { "#zip# without NUL", bytesOf ("#zip#x" + std::string (20, 'y')), Kind::failed, "No matching Loader found." },
        { "#zip NUL at 4", bytesOf (std::string ("#zip\0#", 6) + std::string (20, 'y')), Kind::failed, "No matching Loader found." },
        { "zip of nothing", bytesOf (std::string ("#zip#\0", 6)), Kind::failed, binaryText() },
        { "zip of garbage", bytesOf (std::string ("#zip#\0garbage", 13)), Kind::failed, binaryText() },
        { "zip file", chunkOf (sampleDocumentTree(), StateChunkWriter::Format::zipFile), Kind::tree, {} },
        { "zip file, no archive", bytesOf (std::string ("#zipFile#\0PK", 12)), Kind::failed, {} },
        { "xml", chunkOf (sampleDocumentTree(), StateChunkWriter::Format::xml), Kind::tree, {} },
        { "xml whose root tag ends late", chunkOf (longName, StateChunkWriter::Format::xml), Kind::tree, {} },
        { "zip file whose root tag ends late", chunkOf (longName, StateChunkWriter::Format::zipFile), Kind::tree, {} },
        { "xml of 213 bytes and more", juce::MemoryBlock (xml.toRawUTF8(), xml.getNumBytesAsUTF8()), Kind::tree, {} },
        { "xml under 213 bytes", xmlChunk (10), Kind::failed, "No matching Loader found." },
        { "xml of another root", xmlChunk (200, "<Other "), Kind::failed, "No matching Loader found." },
        { "xml, root not first", bytesOf ("<?xml version=\"1.0\"?><a/><PluginState " + std::string (220, ' ') + "/>"),
          Kind::failed, "No matching Loader found." },
        { "xml that does not parse", bytesOf ("<?xml version=\"1.0\"?><PluginState a=\"1\">" + std::string (220, ' ') + "<b"),
          Kind::failed, "ValueTree invalid." },
        { "xml with an overlong UTF-8 form", bytesOf ("<?xml version=\"1.0\"?><PluginState a=\"\xc0\x81\">" + std::string (220, ' ') + "</PluginState>"),
          Kind::failed, "ValueTree invalid." },
        { "legacy document", words ({ 0 }, 7804), Kind::failed, "Legacy document not supported." },
        { "non-positive first word", words ({ 0xffffffffu }, 9), Kind::failed, "Legacy document not supported." },
        { "positive first word", words ({ 1 }, 9), Kind::failed, "No matching Loader found." },
        { "three bytes", bytesOf (std::string ("\0\0\0", 3)), Kind::failed, "No matching Loader found." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto outcome = readChunk (c.data);
        EXPECT_EQ (outcome.kind, c.kind);
        // Kind and text are both needed: the zip file without an archive fails with the same empty
        // text that a success has.
        EXPECT_EQ (outcome.errors.joinIntoString ("|"), c.error);
        if (c.kind == Kind::tree)
        {
            EXPECT_EQ (outcome.tree.getType().toString(), "PluginState");
        }
    }

    // No data is an outcome of its own, neither a failure nor a tree, and it leaves no message.
    const auto none = StateChunkReader ("PluginState").read (nullptr, 0);
    EXPECT_EQ (none.kind, Kind::noData);
    EXPECT_TRUE (none.errors.isEmpty());
}

TEST (StateChunkReader, packedChunksRunTheChainAgainWithinTheirBounds)
{
    const auto binary = chunkOf (sampleDocumentTree(), StateChunkWriter::Format::valueTree);

    // Two layers of packing around the binary form, which the reader still has to open.
    auto nested = zipChunkOf (chunkOf (sampleDocumentTree(), StateChunkWriter::Format::zip));
    EXPECT_EQ (readChunk (nested).kind, Kind::tree);

    auto deep = binary;
    for (int i = 0; i < 5; ++i)
        deep = zipChunkOf (deep);
    // Five layers are too many. The whole list is compared, so the refusal must be the one message
    // and no loader may add its own.
    EXPECT_EQ (readChunk (deep).errors, juce::StringArray (StateChunkReader::nestedTooDeeplyText()));

    // A small chunk that unpacks to far more than any document.
    juce::MemoryBlock zeros (4 * 1024 * 1024, true);
    const auto bomb = zipChunkOf (zeros);
    // Makes sure that the chunk really is small: 4 MiB of zeros pack to a few kilobytes, so a
    // check of the packed size alone would let it through.
    ASSERT_LT (bomb.getSize(), 10000u);
    StateChunkReader::Limits limits;
    // A quarter of what the chunk unpacks to, so the limit is reached while there is still data to
    // come.
    limits.maxUnpackedSize = 1024 * 1024;
    EXPECT_EQ (readChunk (bomb, limits).errors, juce::StringArray (StateChunkReader::tooLargeText()));
}

TEST (StateChunkReader, deeplyNestedXmlIsRefusedBeforeParsing)
{
    // The elements are left open on purpose. JUCE's parser recurses for each nested element, so
    // 100000 of them could exhaust the stack; the test has to end with an ordinary error instead
    // of a crash.
    std::string xml = "<?xml version=\"1.0\"?><PluginState version=\"4\">";
    for (int i = 0; i < 100000; ++i)
        xml += "<a>";
    const auto outcome = readChunk (bytesOf (xml));
    EXPECT_EQ (outcome.errors.joinIntoString ("|"), "ValueTree invalid.");

    // The counterpart: many elements side by side are not deep. The "<c>" in the comment and the
    // "<d>" in the CDATA section are no start tags; counting them would add two levels per round,
    // 2000 in all, and refuse a good document.
    std::string flat = "<?xml version=\"1.0\"?><PluginState version=\"4\">";
    for (int i = 0; i < 1000; ++i)
        flat += "<a x=\"1\"/><!-- <c> --><![CDATA[<d>]]>";
    flat += "</PluginState>";
    EXPECT_EQ (readChunk (bytesOf (flat)).errors.joinIntoString ("|"), "");
}

TEST (StateChunkReader, processingInstructionInsideTheDocumentIsRefused)
{
    // JUCE's parser loops forever on an instruction followed by text.
    const std::string xml = "<?xml version=\"1.0\"?><PluginState version=\"4\"><a><?x ?>text</a>"
                            + std::string (220, ' ') + "</PluginState>";
    // The 220 blanks lift the chunk over 213 bytes. Without them it would fail with "No matching
    // Loader found." and say nothing about the instruction.
    EXPECT_EQ (readChunk (bytesOf (xml)).errors.joinIntoString ("|"), "ValueTree invalid.");

    // Not even where a quote would hide it from a reader that honours quotes.
    const std::string quoted = "<?xml version=\"1.0\"?><PluginState version=\"4\"><a b=\"<?x ?>\"/>"
                               + std::string (220, ' ') + "</PluginState>";
    EXPECT_EQ (readChunk (bytesOf (quoted)).errors.joinIntoString ("|"), "ValueTree invalid.");
}

TEST (StateChunkReader, documentTypeDeclarationsAreRefusedBeforeParsing)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock data;
    };
    // Each case expects the same failure, so there is no error column. The filler of 220
    // characters again gets the chunk to the XML loader. In "&#x31C" followed by 'g' the digits
    // end without a semicolon, 0x110000 is one past the last Unicode character, and the last case
    // ends right after "&#x", where a scan for digits must stop at the end of the data.
    const Case cases[] = {
        { "self-referring entity", bytesOf (selfReferringEntityXml()) },
        { "self-referring entity, zipped", zipChunkOf (bytesOf (selfReferringEntityXml())) },
        { "document type without entities", bytesOf (selfReferringEntityXml ("")) },
        { "entity outside a document type", bytesOf ("<?xml version=\"1.0\"?><PluginState version=\"4\"><!ENTITY a \"&&a;\">"
                                                     + std::string (220, ' ') + "</PluginState>") },
        { "character reference without its semicolon", bytesOf ("<?xml version=\"1.0\"?><PluginState version=\"4\">&#x31C"
                                                                 + std::string (220, 'g') + "</PluginState>") },
        { "decimal reference with letters", bytesOf ("<?xml version=\"1.0\"?><PluginState version=\"4\">&#31Comme;"
                                                     + std::string (220, ' ') + "</PluginState>") },
        { "reference to no character", bytesOf ("<?xml version=\"1.0\"?><PluginState version=\"4\">&#x110000;&#0;"
                                                + std::string (220, ' ') + "</PluginState>") },
        { "reference at the very end", bytesOf ("<?xml version=\"1.0\"?><PluginState version=\"4\">" + std::string (220, ' ') + "&#x") },
    };

    for (const auto& c : cases)
    {
        const auto outcome = readChunk (c.data);
        EXPECT_EQ (outcome.kind, Kind::failed) << c.name;
        EXPECT_EQ (outcome.errors.joinIntoString ("|"), "ValueTree invalid.") << c.name;
    }
}

TEST (StateChunkReader, xmlWithInvalidUtf8IsAnInvalidTree)
{
    auto chunk = xmlChunk (220);
    // Overwrites the first 't' of "State" in the end tag with the lead byte of a four-byte
    // sequence, followed by plain letters. The declaration and the root's start tag stay intact,
    // so the XML loader still takes the chunk.
    static_cast<char*> (chunk.getData())[chunk.getSize() - 5] = (char) 0xF0;
    // A lead byte as the very last one: a decoder that believed it would read three bytes past the
    // end.
    chunk.append ("\xF0", 1);
    EXPECT_EQ (readChunk (chunk).errors.joinIntoString ("|"), "ValueTree invalid.");
}

TEST (StateChunkReader, stateDataForPresetFiles)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock data;
        bool expected;
    };

    // Here the bare tags are enough, without the NUL that reading asks for, and a binary value
    // tree is not accepted although the reader loads it. Legacy data is known by its exact size
    // and first word: 7804 bytes starting with 0, or 7808 bytes whose first two words are equal.
    const Case cases[] = {
        { "zip tag", bytesOf ("#zip#"), true },
        { "zip file tag", bytesOf ("#zipFile#"), true },
        { "xml", bytesOf ("<?xml"), true },
        { "shorter than the tag", bytesOf ("<?xm"), false },
        { "binary value tree", chunkOf (sampleDocumentTree(), StateChunkWriter::Format::valueTree), false },
        { "legacy 7804", words ({ 0 }, 7804), true },
        { "legacy 7808, equal words", words ({ 0, 0 }, 7808), true },
        { "legacy 7808, words differ", words ({ 0, 1 }, 7808), false },
        { "legacy size, version 1", words ({ 1 }, 7804), false },
        { "other size", words ({ 0 }, 7805), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (StateChunkReader::isStateData (c.data.getData(), c.data.getSize()), c.expected) << c.name;

    EXPECT_FALSE (StateChunkReader::isStateData (nullptr, 0));
}
