#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The loader chain of the state transmitter, down to the document's value
// tree: asks each loader in turn (binary value tree, no data, "#zip#",
// "#zipFile#", XML, legacy document) whether it recognises the bytes, and the
// first that does reads them. The compressed forms run the chain again on
// what they unpack, nested at most maxNesting deep and unpacking at most
// maxUnpackedSize bytes in all; zip entries are read in memory only. Every
// failure is an outcome with its texts. Immutable; any thread.
class StateChunkReader
{
public:
    struct Limits
    {
        int maxNesting = 4;
        size_t maxUnpackedSize = 32 * 1024 * 1024;
    };

    struct Outcome
    {
        enum class Kind
        {
            failed,
            noData, // the caller makes a fresh default document
            tree
        };

        Kind kind = Kind::failed;
        juce::ValueTree tree;
        juce::StringArray errors;
    };

    // typeName: the document type's name, the root type of its trees.
    explicit StateChunkReader (const juce::String& typeName);
    StateChunkReader (const juce::String& typeName, Limits limitsToUse);

    Outcome read (const void* data, size_t size) const;

    // What the loaders recognise, in chain order.
    bool isValueTreeStream (const void* data, size_t size) const;
    static bool isZip (const void* data, size_t size);
    static bool isZipFile (const void* data, size_t size);
    bool isXml (const void* data, size_t size) const;
    static bool isLegacyCandidate (const void* data, size_t size);

    // The forms a preset file's chunk may take: the tagged and XML forms and
    // legacy documents (not the binary value tree).
    static bool isStateData (const void* data, size_t size);

    // The texts of the outcomes.
    static const char* noMatchingLoaderText() { return "No matching Loader found."; }
    static const char* invalidTreeText() { return "ValueTree invalid."; }
    static const char* legacyText() { return "Legacy document not supported."; }
    static const char* nestedTooDeeplyText() { return "Packed data nested too deeply."; }
    static const char* tooLargeText() { return "Unpacked data too large."; }

private:
    struct Budget;

    Outcome runLoaders (const void* data, size_t size, Budget& budget) const;
    Outcome readValueTreeStream (const void* data, size_t size) const;
    Outcome readZip (const void* data, size_t size, Budget& budget) const;
    Outcome readZipFile (const void* data, size_t size, Budget& budget) const;
    Outcome readXml (const void* data, size_t size) const;
    Outcome readUnpacked (juce::InputStream& in, Budget& budget, bool emptyFails) const;

    static Outcome failure (const juce::String& error);
    static Outcome treeOutcome (juce::ValueTree tree);

    juce::String documentTypeName;
    Limits limits;
};
