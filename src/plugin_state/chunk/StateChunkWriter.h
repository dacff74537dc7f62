#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Writes a document's value tree as a state chunk in one of the four chunk
// formats the host's project and the preset files carry. XML numbers are
// written the same in every locale. Stateless; the thread of the save.
class StateChunkWriter
{
public:
    enum class Format : int
    {
        valueTree = 0, // JUCE's binary value-tree form
        zip = 1,       // "#zip#", NUL, a zlib stream of the binary form
        xml = 2,       // XML text with CRLF line ends
        zipFile = 3    // "#zipFile#", NUL, a zip archive whose entry "data" holds the XML
    };

    // Appends the chunk to destination. The zip archive's entry carries
    // entryTime (milliseconds since 1970).
    static void write (const juce::ValueTree& tree, Format format, juce::MemoryBlock& destination,
                       juce::int64 entryTime = juce::Time::currentTimeMillis());

    // The XML form: declaration, no DTD, lines wrapped at 60, "\r\n".
    static juce::String toXmlText (const juce::ValueTree& tree);

    // juce::var writes doubles through the global C++ locale (a comma under
    // some); this form never does, and reads back as the same double.
    static juce::String doubleToText (double value);
};
