#pragma once

#include "editor/text/TextsFile.h"

#include <unordered_set>

// Turns the texts of a parsed texts file into their final form, once per id:
// "{@id}" references are replaced by the referenced text (itself resolved
// first), then "\xHH" escapes become the character U+00HH ("\x00" is
// dropped), then "\{", "\}", "\n", "\t" and "\"" become "{", "}", line feed,
// tab and double quote. A reference to an unknown id, to the text itself or
// back into a text still being resolved (a cycle) stays as written and adds
// "Unresolved text reference: <id>." to the error list. So does a reference
// that would nest deeper than maxDepth, or add more characters than are left
// of the expansion budget (maxExpansion for the whole load): each reference
// copies a text, so a few lines could otherwise ask for gigabytes, or more
// stack than there is. Lives for one load; message thread.
class TextResolver
{
public:
    static constexpr size_t maxDepth = 64;
    static constexpr size_t maxExpansion = 1 << 20; // characters

    // With a budget of its own.
    TextResolver (TextsFile::Entries& entries, juce::StringArray& errors);
    // With a budget shared by the resolvers of one load (start it at maxExpansion).
    TextResolver (TextsFile::Entries& entries, juce::StringArray& errors, size_t& expansionBudget);

    // The resolved text of an id the file defines.
    juce::String resolve (const juce::String& id);

    // The escape passes alone, for a text without references.
    static juce::String unescape (const juce::String& text);

private:
    juce::String resolveReferences (const juce::String& id, const juce::String& text);

    TextsFile::Entries& entries;
    juce::StringArray& errors;
    std::unordered_set<juce::String> inProgress;
    size_t ownBudget = maxExpansion;
    size_t& budget;
};
