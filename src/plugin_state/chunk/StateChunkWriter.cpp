/*
 * Appends a value tree to a memory block in one of four forms. Two carry JUCE's binary tree, bare
 * or as a zlib stream behind a tag. The other two first copy the tree with its doubles turned to
 * text, format that copy as XML, and write it bare or as the entry of a tagged zip archive.
 */
#include "plugin_state/chunk/StateChunkWriter.h"

#include "plugin_state/chunk/StateChunkTags.h"

#include <charconv>
#include <cmath>

namespace
{
// A copy whose double properties are text already, so that createXml does
// not format them through the locale.
juce::ValueTree withDoublesAsText (const juce::ValueTree& source)
{
    // The children are rebuilt rather than appended as they are, since a value tree node can have
    // only one parent.
    juce::ValueTree copy (source.getType());

    for (int i = 0; i < source.getNumProperties(); ++i)
    {
        const auto name = source.getPropertyName (i);
        const auto& value = source.getProperty (name);
        copy.setProperty (name, value.isDouble() ? juce::var (StateChunkWriter::doubleToText ((double) value)) : value, nullptr);
    }

    for (const auto& child : source)
        copy.appendChild (withDoublesAsText (child), nullptr);

    return copy;
}

void writeZipFile (const juce::String& xml, juce::MemoryOutputStream& out, juce::int64 entryTime)
{
    // The + 1 takes in the array's closing NUL: 9 characters of tag and the NUL make 10 bytes.
    out.write (StateChunkTags::zipFile, StateChunkTags::zipFileLength + 1);

    juce::ZipFile::Builder builder;
    // The stream keeps its own copy of the text (true); addEntry hands the stream to the builder,
    // which deletes it.
    auto* entry = new juce::MemoryInputStream (xml.toRawUTF8(), xml.getNumBytesAsUTF8(), true);
    builder.addEntry (entry, 9, "data", juce::Time (entryTime));
    builder.writeToStream (out, nullptr);
}
} // namespace

juce::String StateChunkWriter::doubleToText (double value)
{
    // Handled apart because these texts hold neither '.' nor 'e': the rule for whole numbers below
    // would make "inf.0" of infinity.
    if (! std::isfinite (value))
        return std::isnan (value) ? "nan" : (value > 0 ? "inf" : "-inf");

    // Without a precision, to_chars gives the shortest text that reads back as the same double:
    // 3.0 gives "3" and leaves as "3.0", while 100000.0 gives "1e+05" and stays so.
    char buffer[64];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value);
    juce::String text (buffer, (size_t) (result.ptr - buffer));

    // Whole numbers keep a decimal point, as JUCE writes them.
    if (! text.containsAnyOf (".e"))
        text << ".0";

    return text;
}

juce::String StateChunkWriter::toXmlText (const juce::ValueTree& tree)
{
    auto xml = withDoublesAsText (tree).createXml();

    if (xml == nullptr)
        return {};

    juce::MemoryOutputStream out;
    juce::XmlElement::TextFormat format;
    format.lineWrapLength = 60;
    format.newLineChars = "\r\n";
    xml->writeTo (out, format);
    return out.toUTF8();
}

void StateChunkWriter::write (const juce::ValueTree& tree, Format format, juce::MemoryBlock& destination, juce::int64 entryTime)
{
    juce::MemoryOutputStream out (destination, true);

    switch (format)
    {
        case Format::valueTree:
            tree.writeToStream (out);
            break;

        case Format::zip:
        {
            out.write (StateChunkTags::zip, StateChunkTags::zipLength + 1);
            // Default level and zlib framing: the stream starts 78 9C.
            juce::GZIPCompressorOutputStream zlib (out, -1);
            tree.writeToStream (zlib);
            // Finishes the zlib stream, so the whole tree has to be written before it.
            zlib.flush();
            break;
        }

        case Format::xml:
            out << toXmlText (tree);
            break;

        case Format::zipFile:
        {
            // The XML goes through a memory stream of its own first.
            juce::MemoryOutputStream text (256);
            text << toXmlText (tree);
            writeZipFile (text.toUTF8(), out, entryTime);
            break;
        }
    }

    out.flush();
}
