/*
 * Compares the registered texts with the entries of a texts file in three passes that add to one
 * error list. Unused and missing ids are the differences between the two sides. Placeholders are
 * compared just for texts that have an entry, so a missing text is not reported a second time.
 * Each pass returns whether it added a report, and validation succeeds when none did.
 */
#include "editor/text/TextsValidator.h"

#include "editor/text/Text.h"

#include <set>

namespace
{
const juce::String indent ("\n    ");

juce::StringArray sorted (std::set<juce::String> names)
{
    juce::StringArray result;
    for (const auto& name : names)
        result.add (name);
    return result;
}

juce::StringArray sorted (const std::unordered_set<juce::String>& names)
{
    // Hash order can vary, so the names pass through an ordered set first.
    return sorted (std::set<juce::String> (names.begin(), names.end()));
}

juce::String listing (const juce::String& heading, const juce::StringArray& lines)
{
    juce::String report (heading);
    for (const auto& line : lines)
        report << indent << line;
    return report;
}

bool reportUnused (const std::vector<Text*>& texts, const TextsFile::Entries& entries, juce::StringArray& errors)
{
    // Starts with every id of the file and strikes out those a text bears; what stays is unused.
    std::set<juce::String> unused;
    for (const auto& entry : entries)
        unused.insert (entry.first);
    for (const auto* text : texts)
        unused.erase (text->getId());

    if (unused.empty())
        return false;
    errors.add (listing ("Unused Texts:", sorted (std::move (unused))));
    return true;
}

bool reportMissing (const std::vector<Text*>& texts, const TextsFile::Entries& entries, juce::StringArray& errors)
{
    juce::StringArray missing;
    for (const auto* text : texts)
    {
        if (entries.count (text->getId()) > 0)
            continue;
        auto line = text->getId();
        if (! text->getDeclaredNames().empty())
            line << "(" << sorted (text->getDeclaredNames()).joinIntoString (", ") << ")";
        missing.add (line);
    }

    if (missing.isEmpty())
        return false;
    errors.add (listing ("Missing Texts:", missing));
    return true;
}

bool reportMismatch (const Text& text, juce::StringArray& errors)
{
    // A set, so a placeholder that occurs twice in a text counts once. Declared a and b against
    // used b and c gives "- missing: a" and "- undeclared: c".
    std::set<juce::String> used;
    for (const auto& placeholder : text.getPlaceholders())
        used.insert (placeholder.name);

    juce::StringArray lines;
    for (const auto& name : sorted (text.getDeclaredNames()))
        if (used.count (name) == 0)
            lines.add ("- missing: " + name);
    for (const auto& name : used)
        if (text.getDeclaredNames().count (name) == 0)
            lines.add ("- undeclared: " + name);

    if (lines.isEmpty())
        return false;
    errors.add (listing ("Replacement mismatch: " + text.getId(), lines));
    return true;
}
} // namespace

bool TextsValidator::validate (const std::vector<Text*>& texts, const TextsFile::Entries& entries,
                               juce::StringArray& errors)
{
    auto reported = reportUnused (texts, entries, errors);
    // The call stands left of || so that it runs even after an earlier report; the other way
    // round, short-circuiting would skip this pass.
    reported = reportMissing (texts, entries, errors) || reported;

    for (const auto* text : texts)
        if (entries.count (text->getId()) > 0)
            reported = reportMismatch (*text, errors) || reported;

    return ! reported;
}
