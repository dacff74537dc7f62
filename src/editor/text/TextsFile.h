#pragma once

#include <juce_core/juce_core.h>

#include <unordered_map>

// The parsed contents of a texts file: one text per id, as written (value
// lines joined, references and escapes still in place).
//
// The format, read line by line (a line ends at LF, CR or CR LF):
//   - blank lines and lines whose first non-blank character is "#" are
//     skipped wherever they stand;
//   - an id line is a name ([A-Za-z_][A-Za-z0-9_]*) from its first character
//     to its trailing white space;
//   - the lines after it that start with a tab or four blanks are its value
//     lines: trimmed, and joined by one blank, or directly after text that
//     ends with the two characters "\n" or "\t".
// Parse errors go to the error list and never stop the parse; the first
// definition of an id wins. Pure data, any thread.
struct TextsFile
{
    struct Entry
    {
        juce::String text;
        bool resolved = false;
    };

    using Entries = std::unordered_map<juce::String, Entry>;

    // Reads the stream to its end and adds its texts to `entries`.
    static void parse (juce::InputStream& stream, Entries& entries, juce::StringArray& errors);
};
