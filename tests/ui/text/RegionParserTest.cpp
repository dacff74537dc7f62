#include "ui/text/RegionParser.h"

#include <gtest/gtest.h>

namespace
{
using Region = RegionParser::Region;

Region region (int start, const juce::String& text, const juce::String& kind = {}, juce::StringArray parameters = {})
{
    return { start, start + text.length(), text, kind, parameters };
}

juce::String describe (const std::vector<Region>& regions)
{
    juce::StringArray parts;
    for (auto& r : regions)
        parts.add (juce::String (r.start) + "-" + juce::String (r.end) + " '" + r.text + "' kind '" + r.kind + "' ["
                   + r.parameters.joinIntoString (",") + "]");
    return parts.joinIntoString ("; ");
}
} // namespace

TEST (RegionParser, splitsMarkupIntoDisplayedRegions)
{
    struct Case { const char* text; std::vector<Region> regions; };
    const Case cases[] = {
        { "plain text", { region (0, "plain text") } },
        { "", {} },
        { "see [here|link|https://example.org] now",
          { region (0, "see "), region (4, "here", "link", { "https://example.org" }), region (8, " now") } },
        { "[a|link|p1|p2]", { region (0, "a", "link", { "p1", "p2" }) } },
        { "[bold|e]x", { region (0, "bold", "e"), region (4, "x") } },
        // escape: the next character is plain; one at the very end is ignored
        { "a^[b", { region (0, "a[b") } },
        { "a^^b^", { region (0, "a^b") } },
        { "^|x^]", { region (0, "|x]") } },
        // a stray close or separator ends the parse
        { "x]y", { region (0, "x") } },
        { "x|y", { region (0, "x") } },
        // a bracketed text without kind: a region of empty kind
        { "[word]", { region (0, "word") } },
        // empty brackets add nothing (not the previous region again)
        { "a[]b", { region (0, "a"), region (1, "b") } },
        { "[]", {} },
        // a "[" inside brackets ends the open region first: later positions stay right
        { "[ab[cd|link|t]e", { region (0, "ab"), region (2, "cd", "link", { "t" }), region (4, "e") } },
        { "x[ab[[cd]", { region (0, "x"), region (1, "ab"), region (3, "cd") } },
        // an unclosed region is dropped at the end
        { "a[b|link", { region (0, "a") } },
    };

    for (const auto& c : cases)
    {
        const auto regions = RegionParser::parse (c.text);
        EXPECT_EQ (regions, c.regions) << c.text << " gave " << describe (regions) << ", expected " << describe (c.regions);
    }
}

TEST (RegionParser, regionPositionsCoverTheDisplayedText)
{
    const auto regions = RegionParser::parse ("Visit [our site|link|https://example.org] or [read the manual|link|file] today.");
    juce::String shown;
    for (auto& r : regions)
    {
        EXPECT_EQ (r.start, shown.length());
        shown += r.text;
        EXPECT_EQ (r.end, shown.length());
    }
    EXPECT_EQ (shown, "Visit our site or read the manual today.");
}

TEST (RegionParser, takesOtherMarkers)
{
    EXPECT_EQ (RegionParser::parse ("a<b/k>c", '<', '>', '/', '\\'),
               (std::vector<Region> { region (0, "a"), region (1, "b", "k"), region (2, "c") }));
}
