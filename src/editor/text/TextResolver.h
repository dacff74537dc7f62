#pragma once

#include "editor/text/TextsFile.h"

#include <unordered_set>

// Turns the texts of a parsed texts file into their final form, once per id:
// "{@id}" references are replaced by the referenced text (itself resolved
// first), then "\xHH" escapes become the character U+00HH ("\x00" is
// dropped), then "\{", "\}", "\n", "\t" and "\"" become "{", "}", line feed,
// tab and double quote. A reference to an unknown id, to the text itself or
// back into a text still being resolved (a cycle) stays as written and adds
// "Unresolved text reference: <id>." to the error list. Lives for one load;
// message thread.
class TextResolver
{
public:
    TextResolver (TextsFile::Entries& entries, juce::StringArray& errors);

    // The resolved text of an id the file defines.
    juce::String resolve (const juce::String& id);

    // The escape passes alone, for a text without references.
    static juce::String unescape (const juce::String& text);

private:
    juce::String resolveReferences (const juce::String& id, const juce::String& text);

    TextsFile::Entries& entries;
    juce::StringArray& errors;
    std::unordered_set<juce::String> inProgress;
};
