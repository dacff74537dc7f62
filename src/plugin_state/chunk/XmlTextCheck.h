#pragma once

#include <juce_core/juce_core.h>

// Refuses XML text that JUCE's parser cannot be trusted with before it reads
// it: elements nested deeper than maxDepth (the parser and ValueTree::fromXml
// recurse once per level), and processing instructions other than the
// leading declaration (one followed by text inside an element makes the
// parser loop forever), and document type or entity declarations (the
// parser's entity expansion recurses without bound), and malformed character
// references (the parser reads past the text after one). Counts element tags, skipping comments and CDATA;
// an unclosed construct is refused. Stateless; any thread.
class XmlTextCheck
{
public:
    static constexpr int maxDepth = 64;

    static bool isSafeToParse (const juce::String& text, int maxDepth);
};
