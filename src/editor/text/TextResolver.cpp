/*
 * Resolves texts depth first: resolve hands a text to resolveReferences, which calls resolve again
 * for each usable reference, and the finished text goes back into entries for later lookups.
 * References are replaced before escapes, so the backslash in "\{@id}" is still there to keep that
 * brace plain during the search. inProgress holds the ids on the current recursion path and budget
 * limits the characters that references add.
 */
#include "editor/text/TextResolver.h"

#include "editor/text/BracedNames.h"
#include "framework/text/TextFormat.h"

namespace
{
// Gives -1 for anything that is no hex digit, which the caller uses to skip letters beyond f.
int hexDigitValue (juce::juce_wchar c)
{
    if (c >= '0' && c <= '9')
        return (int) (c - '0');
    if (c >= 'a' && c <= 'f')
        return (int) (c - 'a') + 10;
    if (c >= 'A' && c <= 'F')
        return (int) (c - 'A') + 10;
    return -1;
}

bool isAsciiLetterOrDigit (juce::juce_wchar c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "\x" and two letters or digits: the character whose code the hex digits
// among them give (a letter beyond f adds no digit). The code is a Latin-1
// character, so a value above 7F becomes its two-byte UTF-8 form; 0 would end
// the string early and is dropped.
juce::String replaceHexEscapes (const juce::String& text)
{
    if (! text.contains ("\\x"))
        return text;

    const auto in = BracedNames::toCharacters (text);
    BracedNames::Characters out;
    out.reserve (in.size());

    for (size_t i = 0; i < in.size(); ++i)
    {
        if (in[i] == '\\' && i + 3 < in.size() && in[i + 1] == 'x'
            && isAsciiLetterOrDigit (in[i + 2]) && isAsciiLetterOrDigit (in[i + 3]))
        {
            int code = 0;
            // "\x41" gives 4 * 16 + 1 = 65, the letter A; "\x4g" gives 4, since g is passed over;
            // "\xzz" leaves 0 and is dropped.
            for (auto digit : { in[i + 2], in[i + 3] })
                if (const auto value = hexDigitValue (digit); value >= 0)
                    code = code * 16 + value;
            if (code != 0)
                out.push_back ((juce::juce_wchar) code);
            // Together with the loop's own increment this steps over all four characters of the
            // escape.
            i += 3;
            continue;
        }
        out.push_back (in[i]);
    }
    return BracedNames::toString (out);
}
} // namespace

TextResolver::TextResolver (TextsFile::Entries& entriesToUse, juce::StringArray& errorsToUse)
    : entries (entriesToUse), errors (errorsToUse), budget (ownBudget)
{
}

// The counter belongs to the caller, is reduced in place and must outlive the resolver.
TextResolver::TextResolver (TextsFile::Entries& entriesToUse, juce::StringArray& errorsToUse, size_t& expansionBudget)
    : entries (entriesToUse), errors (errorsToUse), budget (expansionBudget)
{
}

juce::String TextResolver::resolve (const juce::String& id)
{
    const auto found = entries.find (id);
    if (found == entries.end())
        return {};
    // A finished text is returned as stored; a second pass could undo escapes that the first one
    // produced.
    if (found->second.resolved)
        return found->second.text;

    // Marks the id for as long as its references are followed. If A refers to B and B back to A, B
    // finds A here and keeps "{@A}" as written.
    inProgress.insert (id);
    const auto text = unescape (resolveReferences (id, found->second.text));
    inProgress.erase (id);

    // Resolving inserts nothing, so the entry found above is still valid.
    found->second = { text, true };
    return text;
}

juce::String TextResolver::resolveReferences (const juce::String& id, const juce::String& text)
{
    if (! text.contains ("{@"))
        return text;

    const auto characters = BracedNames::toCharacters (text);
    juce::String result;
    size_t copied = 0;

    // The search runs over the original characters only, so a reference left standing inside an
    // inserted text is not tried again here.
    for (size_t from = 0;;)
    {
        const auto match = BracedNames::find (characters, from, '@');
        if (! match)
            break;

        const auto& name = match->name;
        // inProgress already counts the current id, so at most 64 texts are nested at once.
        const bool resolvable = name != id && entries.count (name) > 0 && inProgress.count (name) == 0
                                && inProgress.size() < maxDepth;
        const auto referenced = resolvable ? resolve (name) : juce::String();
        const auto added = (size_t) referenced.length();
        // The length is known only after resolving, so a text that does not fit is still stored as
        // resolved. With 10 characters left, a text of 4 fits twice, leaving 2, and a third
        // reference to it stays as written.
        if (resolvable && added <= budget)
        {
            budget -= added;
            result += BracedNames::toString (characters, copied, match->start - copied);
            result += referenced;
            copied = match->start + match->length;
        }
        else
        {
            errors.add (format ("Unresolved text reference: {0}.", name));
        }
        from = match->start + match->length;
    }

    return result + BracedNames::toString (characters, copied, characters.size() - copied);
}

juce::String TextResolver::unescape (const juce::String& text)
{
    // The order matters: hex escapes go first, so a character they produce can complete a later
    // escape. "\x5cn" becomes a backslash and n, and then a line feed.
    return replaceHexEscapes (text)
        .replace ("\\{", "{")
        .replace ("\\}", "}")
        .replace ("\\n", "\n")
        .replace ("\\t", "\t")
        .replace ("\\\"", "\"");
}
