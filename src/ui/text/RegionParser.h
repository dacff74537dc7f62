#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Splits a marked-up text into the regions it displays. "[text|kind|p1|p2]"
// shows only "text", as a region of that kind with the parameters; the
// escape character makes the next character plain. A "]" or "|" outside
// brackets ends the parse. Stateless between calls; message thread.
class RegionParser
{
public:
    struct Region
    {
        int start = 0, end = 0; // character positions in the displayed text, end exclusive
        juce::String text;
        juce::String kind; // empty for plain text
        juce::StringArray parameters;

        bool operator== (const Region& other) const
        {
            return start == other.start && end == other.end && text == other.text && kind == other.kind
                   && parameters == other.parameters;
        }
    };

    RegionParser (juce::String text, juce::juce_wchar open, juce::juce_wchar close, juce::juce_wchar separator,
                  juce::juce_wchar escape);

    static std::vector<Region> parse (const juce::String& text, juce::juce_wchar open = '[', juce::juce_wchar close = ']',
                                      juce::juce_wchar separator = '|', juce::juce_wchar escape = '^');

    std::vector<Region> parse();

private:
    enum class TokenType { text, open, close, separator, end };
    struct Token
    {
        TokenType type;
        juce::String text;
    };

    Token next();

    juce::String text;
    juce::String::CharPointerType position;
    juce::juce_wchar open, close, separator, escape;
};
