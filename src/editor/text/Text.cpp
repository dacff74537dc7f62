/*
 * Keeps a text's content as one immutable record behind a shared pointer. setText completes a new
 * record, with its characters and placeholder positions, before swapping it in. Readers load the
 * pointer once per call, so format works on a matching text and positions even when a load
 * replaces the record meanwhile.
 */
#include "editor/text/Text.h"

#include "editor/text/BracedNames.h"
#include "editor/text/TextManager.h"

Text::Text (TextManager& ownerToUse, const char* idToUse)
    : Text (ownerToUse, idToUse, {})
{
}

Text::Text (TextManager& ownerToUse, const char* idToUse, std::unordered_set<juce::String> names)
    : owner (ownerToUse), id (idToUse), declaredNames (std::move (names)), current (std::make_shared<const Content>())
{
    // Registration comes last because the manager calls setText from within it, which needs owner,
    // id and current to be initialised.
    owner.registerText (*this);
}

Text::~Text() = default;

// The returned pointer keeps its record alive after setText has replaced it, so callers should
// hold it while they use the fields.
std::shared_ptr<const Text::Content> Text::content() const
{
    return std::atomic_load (&current);
}

juce::String Text::get() const
{
    return content()->text;
}

bool Text::isDefined() const
{
    return content()->defined;
}

std::vector<Text::Placeholder> Text::getPlaceholders() const
{
    return content()->placeholders;
}

void Text::setText (const juce::String& text, bool defined)
{
    auto next = std::make_shared<Content>();
    // A defined but empty text is marked as well. The flag is looked up only here, so changing it
    // shows once the content is set again.
    next->text = text.isEmpty() && owner.marksMissingTexts() ? "#" + id : text;
    next->characters = BracedNames::toCharacters (next->text);
    next->defined = defined;
    next->placeholders = findPlaceholders (next->characters);
    std::atomic_store (&current, std::shared_ptr<const Content> (std::move (next)));
}

juce::String Text::format (const Values& values) const
{
    const auto record = content();
    if (record->text.isEmpty() || values.empty())
        return record->text;

    // Forward over positions taken before any replacement, so an inserted
    // value is never scanned for placeholders again.
    const auto& characters = record->characters;
    juce::String result;
    // First character not yet in the result. For "Hi {name}!" with name = "Bo", characters 0 to 2
    // are copied, "Bo" is added, copied becomes 3 + 6 = 9, and the tail is "!".
    size_t copied = 0;

    for (const auto& placeholder : record->placeholders)
    {
        const auto value = values.find (placeholder.name);
        // Leaving copied where it is lets the next cut carry this placeholder over as written.
        if (value == values.end())
            continue;

        result += BracedNames::toString (characters, copied, (size_t) placeholder.start - copied);
        result += value->second;
        copied = (size_t) (placeholder.start + placeholder.length);
    }

    return result + BracedNames::toString (characters, copied, characters.size() - copied);
}

std::vector<Text::Placeholder> Text::findPlaceholders (const juce::String& text)
{
    return findPlaceholders (BracedNames::toCharacters (text));
}

std::vector<Text::Placeholder> Text::findPlaceholders (const BracedNames::Characters& characters)
{
    std::vector<Placeholder> found;

    for (size_t from = 0;;)
    {
        const auto match = BracedNames::find (characters, from, 0);
        if (! match)
            return found;
        found.push_back ({ match->name, (int) match->start, (int) match->length });
        // A match is at least three characters long, as in "{a}", so the search moves on and ends.
        from = match->start + match->length;
    }
}
