/*
 * Turns a saved state chunk into a value tree, or into an outcome that says why it could not.
 * `read` starts a fresh budget and `runLoaders` picks one loader by the leading bytes. The two
 * packed formats unpack through `readUnpacked`, which hands the result back to `runLoaders`, so
 * containers may nest within the budget. Value tree streams and XML end the chain, each checked
 * before JUCE parses it.
 */
#include "plugin_state/chunk/StateChunkReader.h"

#include "editor/text/Texts.h"
#include "framework/text/Utf8Sequence.h"
#include "plugin_state/chunk/DocumentConverter.h"
#include "plugin_state/chunk/StateChunkTags.h"
#include "plugin_state/chunk/ValueTreeStreamValidator.h"
#include "plugin_state/chunk/XmlTextCheck.h"

#include <cstring>
#include <limits>
#include <string>
#include <string_view>

// Passed by reference through one whole `read`, so nested containers draw on the same allowance
// instead of each getting a new one.
struct StateChunkReader::Budget
{
    int nesting = 0;
    size_t unpacked = 0;
};

namespace
{
bool startsWith (const void* data, size_t size, const char* text, size_t length)
{
    return data != nullptr && size >= length && std::memcmp (data, text, length) == 0;
}

// A tag followed by its NUL.
bool startsWithTag (const void* data, size_t size, const char* tag, size_t length)
{
    // The size test comes before the index: a tag of 4 characters needs at least 5 bytes.
    return startsWith (data, size, tag, length) && size > length && static_cast<const char*> (data)[length] == 0;
}

juce::String binaryDataText()
{
    return Texts::getInstance().errorPresetFailedToLoadBinaryData.get();
}
} // namespace

StateChunkReader::StateChunkReader (const juce::String& typeName) : StateChunkReader (typeName, Limits())
{
}

StateChunkReader::StateChunkReader (const juce::String& typeName, Limits limitsToUse)
    : documentTypeName (typeName), limits (limitsToUse)
{
}

// An empty text gives an outcome without any error entry; `readZipFile` uses this.
StateChunkReader::Outcome StateChunkReader::failure (const juce::String& error)
{
    Outcome outcome;
    if (error.isNotEmpty())
        outcome.errors.add (error);
    return outcome;
}

StateChunkReader::Outcome StateChunkReader::treeOutcome (juce::ValueTree tree)
{
    if (! tree.isValid())
        return failure (invalidTreeText());

    Outcome outcome;
    outcome.kind = Outcome::Kind::tree;
    outcome.tree = std::move (tree);
    return outcome;
}

bool StateChunkReader::isValueTreeStream (const void* data, size_t size) const
{
    const auto name = documentTypeName.toRawUTF8();
    const auto length = std::strlen (name);
    // Without the length test an empty type name would match any data that begins with a NUL.
    return length > 0 && startsWithTag (data, size, name, length);
}

bool StateChunkReader::isZip (const void* data, size_t size)
{
    return startsWithTag (data, size, StateChunkTags::zip, StateChunkTags::zipLength);
}

bool StateChunkReader::isZipFile (const void* data, size_t size)
{
    return startsWithTag (data, size, StateChunkTags::zipFile, StateChunkTags::zipFileLength);
}

bool StateChunkReader::isXml (const void* data, size_t size) const
{
    // Every text searched for is ASCII, so the bytes are searched as they
    // are, without decoding what may not be UTF-8.
    const std::string tag = ("<" + documentTypeName + " ").toStdString();
    // An 11-letter ASCII type name makes a tag of 13 bytes and a window of 213. Shorter data is
    // not taken as XML, so the view below stays within the data.
    const auto window = tag.size() + 200;

    if (data == nullptr || size < window)
        return false;

    const std::string_view head (static_cast<const char*> (data), window);

    if (head.substr (0, StateChunkTags::xmlLength) != StateChunkTags::xml)
        return false;

    const auto declarationEnd = head.find ("?>");
    if (declarationEnd == std::string_view::npos)
        return false;

    // The root's start tag may end past the window (a long name written as
    // character references): no '>' at all after the declaration still
    // means nothing came before the root.
    const auto firstTagEnd = head.find ('>', declarationEnd + 2);
    const auto tagStart = head.find (tag);
    // Anything closed by '>' between the declaration and the root, such as a comment, makes this
    // false. When no '>' is found, `firstTagEnd` is npos, which is larger than any position.
    return tagStart != std::string_view::npos && tagStart > declarationEnd && tagStart < firstTagEnd;
}

bool StateChunkReader::isLegacyCandidate (const void* data, size_t size)
{
    // The version is signed, so a first word with its top bit set also counts. Here this only
    // selects which error text is returned.
    return data != nullptr && size >= 4 && DocumentConverter::versionOf (data, size) <= DocumentConverter::latestVersion;
}

bool StateChunkReader::isStateData (const void* data, size_t size)
{
    // Looser than the tests in `runLoaders`: the tags need no NUL after them and the XML root is
    // not looked at. Data accepted here can therefore still fail in `read`.
    return startsWith (data, size, StateChunkTags::zip, StateChunkTags::zipLength)
           || startsWith (data, size, StateChunkTags::zipFile, StateChunkTags::zipFileLength)
           || startsWith (data, size, StateChunkTags::xml, StateChunkTags::xmlLength)
           || DocumentConverter::isLegacyDocument (data, size);
}

StateChunkReader::Outcome StateChunkReader::read (const void* data, size_t size) const
{
    Budget budget;
    return runLoaders (data, size, budget);
}

StateChunkReader::Outcome StateChunkReader::runLoaders (const void* data, size_t size, Budget& budget) const
{
    if (isValueTreeStream (data, size))
        return readValueTreeStream (data, size);

    // Null is an outcome of its own, not a failure. The stream test above copes with null by
    // itself.
    if (data == nullptr)
    {
        Outcome outcome;
        outcome.kind = Outcome::Kind::noData;
        return outcome;
    }

    if (isZip (data, size))
        return readZip (data, size, budget);

    if (isZipFile (data, size))
        return readZipFile (data, size, budget);

    if (isXml (data, size))
        return readXml (data, size);

    // No conversion from the earlier generation's documents exists.
    if (isLegacyCandidate (data, size))
        return failure (legacyText());

    return failure (noMatchingLoaderText());
}

StateChunkReader::Outcome StateChunkReader::readValueTreeStream (const void* data, size_t size) const
{
    // Has to come before `readFromData`, which then only gets bytes the validator accepted.
    if (! ValueTreeStreamValidator::isValid (data, size))
        return failure (invalidTreeText());

    return treeOutcome (juce::ValueTree::readFromData (data, size));
}

StateChunkReader::Outcome StateChunkReader::readUnpacked (juce::InputStream& in, Budget& budget, bool emptyFails) const
{
    // With a maximum of 2, two containers inside one another are unpacked and a third is refused.
    if (budget.nesting >= limits.maxNesting)
        return failure (nestedTooDeeplyText());

    // Read in blocks against what is left of the budget, whatever sizes the
    // packed data claims.
    juce::MemoryBlock unpacked;
    juce::MemoryOutputStream out (unpacked, false);
    char block[16384];

    for (;;)
    {
        const auto numRead = in.read (block, (int) sizeof (block));

        if (numRead <= 0)
            break;

        // Counted before the write, so the block that crosses the limit is never stored. The count
        // is not given back after a layer: 100 bytes holding a container of 40 more come to 140.
        budget.unpacked += (size_t) numRead;
        if (budget.unpacked > limits.maxUnpackedSize)
            return failure (tooLargeText());

        out.write (block, (size_t) numRead);
    }

    // Trims the block to the bytes written; until then its size may include spare capacity, which
    // the empty test and the loaders would take for data.
    out.flush();

    if (emptyFails && unpacked.isEmpty())
        return failure (binaryDataText());

    // Empty data fails (no loader matches) rather than loading defaults: a damaged preset resets nothing.
    ++budget.nesting;
    // The literal stands in for a block without memory, since a null pointer would come out as
    // `noData` instead of an error.
    auto outcome = runLoaders (unpacked.isEmpty() ? "" : unpacked.getData(), unpacked.getSize(), budget);
    --budget.nesting;
    return outcome;
}

StateChunkReader::Outcome StateChunkReader::readZip (const void* data, size_t size, Budget& budget) const
{
    const auto* bytes = static_cast<const char*> (data);

    // This read has no length and stops at the NUL, whose presence `isZip` has already
    // established.
    if (juce::String (juce::CharPointer_UTF8 (bytes)) != StateChunkTags::zip)
        return failure (binaryDataText());

    // Skips the tag and its NUL. `isZip` requires more bytes than the tag has, so the unsigned
    // subtraction below cannot wrap.
    const auto offset = StateChunkTags::zipLength + 1;
    // The memory stream does not copy, so the caller's data must stay in place until unpacking
    // ends.
    juce::GZIPDecompressorInputStream zlib (new juce::MemoryInputStream (bytes + offset, size - offset, false), true,
                                            juce::GZIPDecompressorInputStream::zlibFormat);
    return readUnpacked (zlib, budget, true);
}

StateChunkReader::Outcome StateChunkReader::readZipFile (const void* data, size_t size, Budget& budget) const
{
    const auto offset = StateChunkTags::zipFileLength + 1;
    juce::ZipFile archive (new juce::MemoryInputStream (static_cast<const char*> (data) + offset, size - offset, false), true);

    // Only the entry named "data" is read; an archive without it fails with no error text.
    const auto* entry = archive.getEntry ("data");
    if (entry == nullptr)
        return failure ({});

    // Declared after the archive and so destroyed before it, as the entry's stream reads from the
    // archive's source.
    std::unique_ptr<juce::InputStream> in (archive.createStreamForEntry (*entry));
    if (in == nullptr)
        return failure ({});

    // An empty entry is let through here and then fails in `runLoaders`, because no loader matches
    // it.
    return readUnpacked (*in, budget, false);
}

StateChunkReader::Outcome StateChunkReader::readXml (const void* data, size_t size) const
{
    // Text ends at a NUL; juce::String must only ever see valid UTF-8.
    const auto* text = static_cast<const char*> (data);
    // JUCE takes the length as an int, so the size is capped before the cast.
    const auto length = (int) juce::jmin (size, (size_t) std::numeric_limits<int>::max());
    const auto* nul = static_cast<const char*> (std::memchr (text, 0, (size_t) length));
    const auto textLength = nul != nullptr ? (int) (nul - text) : length;

    // JUCE's own check lets overlong forms through, and its XML parser then
    // steps past the end of the text.
    if (! Utf8Sequence::isWellFormed (text, (size_t) textLength))
        return failure (invalidTreeText());

    const auto xmlText = juce::String::fromUTF8 (text, textLength);

    // Must precede `parseXML`, which recurses once per nested element and would use stack in step
    // with the input's depth.
    if (! XmlTextCheck::isSafeToParse (xmlText, XmlTextCheck::maxDepth))
        return failure (invalidTreeText());

    const auto xml = juce::parseXML (xmlText);
    if (xml == nullptr)
        return failure (invalidTreeText());

    return treeOutcome (juce::ValueTree::fromXml (*xml));
}
