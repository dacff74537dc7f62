#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

// Names written between braces inside catalogue texts: placeholders "{name}"
// and references "{@name}". A name starts with an ASCII letter or "_" and goes
// on with letters, digits or "_"; a backslash right before the opening brace
// makes it plain text. Pure functions, any thread.
namespace BracedNames
{
// The text as characters, so that positions count characters, not bytes.
using Characters = std::basic_string<juce::juce_wchar>;

Characters toCharacters (const juce::String& text);
juce::String toString (const Characters& characters);
juce::String toString (const Characters& characters, size_t start, size_t length);

bool isNameStart (juce::juce_wchar c);
bool isNameCharacter (juce::juce_wchar c);
// True when the whole text is one name (an id line of a texts file).
bool isName (const juce::String& text);

struct Match
{
    size_t start = 0;   // position of the opening brace
    size_t length = 0;  // up to and including the closing brace
    juce::String name;
};

// The first name between braces at or after `from`, with `marker` (0 for
// none, '@' for references) right after the opening brace. The character at
// `from` counts as the start of the text: a brace there opens a name whatever
// stands before it, so names written back to back are all found when each
// search starts right after the previous match.
std::optional<Match> find (const Characters& text, size_t from, juce::juce_wchar marker);
} // namespace BracedNames
