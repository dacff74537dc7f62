#pragma once

#include "editor/text/TextsFile.h"

#include <vector>

class Text;

// Checks a loaded texts file against the registered catalogue texts and adds
// readable reports to an error list: "Unused Texts:" (ids of the file no text
// bears), "Missing Texts:" (texts the file does not define, with their
// declared placeholder names) and one "Replacement mismatch: " per text whose
// placeholders differ from its declared names. Ids and names inside a report
// are sorted, so reports read the same on every run. Message thread.
struct TextsValidator
{
    // True when no report was added.
    static bool validate (const std::vector<Text*>& texts, const TextsFile::Entries& entries,
                          juce::StringArray& errors);
};
