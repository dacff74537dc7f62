/*
 * Reads marked-up text in two layers: next() cuts it into markers and runs of text with the
 * escapes already resolved, and parse() gives each run a role by its place in the brackets.
 * Positions count displayed characters only, so "ab[cd|link|p]ef" gives the regions 0-2, 2-4 and
 * 4-6, the middle one with the kind "link" and the parameter "p". The read position is never
 * rewound, so an instance serves one parse; the static parse() makes a fresh one for each call.
 */
#include "ui/text/RegionParser.h"

#include <optional>

// position points into the member text, not into source, so text has to be initialised first; the
// order of declaration in the class ensures it.
RegionParser::RegionParser (juce::String source, juce::juce_wchar openMarker, juce::juce_wchar closeMarker,
                            juce::juce_wchar separatorMarker, juce::juce_wchar escapeMarker)
    : text (std::move (source)), position (text.getCharPointer()), open (openMarker), close (closeMarker),
      separator (separatorMarker), escape (escapeMarker)
{
}

std::vector<RegionParser::Region> RegionParser::parse (const juce::String& text, juce::juce_wchar open,
                                                       juce::juce_wchar close, juce::juce_wchar separator,
                                                       juce::juce_wchar escape)
{
    return RegionParser (text, open, close, separator, escape).parse();
}

RegionParser::Token RegionParser::next()
{
    if (position.isEmpty())
        return { TokenType::end, {} };

    const auto c = *position;
    if (c == open || c == close || c == separator)
    {
        ++position;
        return { c == open ? TokenType::open : c == close ? TokenType::close : TokenType::separator, {} };
    }

    juce::String run;
    // A run stops before an unescaped marker, which the following call returns as its own token.
    // "a^|b" is one run that reads "a|b", while an unescaped "a|b" is three tokens.
    while (! position.isEmpty())
    {
        auto ch = *position;
        if (ch == open || ch == close || ch == separator)
            break;
        ++position;
        if (ch == escape)
        {
            if (position.isEmpty())
                break; // an escape at the very end is ignored
            ch = *position;
            ++position;
        }
        run += juce::String::charToString (ch);
    }
    return { TokenType::text, run };
}

std::vector<RegionParser::Region> RegionParser::parse()
{
    std::vector<Region> regions;
    std::optional<Region> current;
    // A counter of 1 or more implies that current holds a region, which is why the text cases
    // dereference it without a test.
    int counter = -1; // -1 outside brackets; 0 just after "["; 1 the text read; >= 2 the kind read
    int displayed = 0;

    const auto startRegion = [&] (const juce::String& run)
    {
        Region r;
        r.start = displayed;
        r.end = displayed + run.length();
        r.text = run;
        displayed = r.end;
        current = r;
    };

    for (;;)
    {
        const auto token = next();
        switch (token.type)
        {
            case TokenType::text:
                if (counter == 1)
                {
                    current->kind = token.text;
                    counter = 2;
                }
                else if (counter >= 2)
                {
                    current->parameters.add (token.text);
                    ++counter;
                }
                else if (counter == -1)
                {
                    startRegion (token.text);
                    regions.push_back (*current);
                    current.reset();
                }
                else // just after "["
                {
                    startRegion (token.text);
                    counter = 1;
                }
                break;

            case TokenType::open:
                // A "[" inside brackets ends the open region first, so its
                // displayed length and the regions after it stay in step.
                if (counter >= 1 && current.has_value())
                    regions.push_back (*current);
                current.reset();
                counter = 0;
                break;

            case TokenType::close:
                if (counter < 0)
                    return regions; // a stray "]" ends the parse
                // Empty brackets add nothing.
                if (current.has_value())
                    regions.push_back (*current);
                current.reset();
                counter = -1;
                break;

            case TokenType::separator:
                // Separators do not advance the counter, so an empty field is skipped: in "[a||p]"
                // the "p" is read as the kind.
                if (counter < 0)
                    return regions; // a stray "|" ends the parse too
                break; // separates the fields inside brackets

            case TokenType::end:
                // A region whose bracket is still open here is not added: "ab[cd" gives only "ab".
                return regions;
        }
    }
}
