/*
 * Checks the validator that decides whether bytes are a well-formed JUCE value tree stream. Trees
 * written by JUCE itself must pass, while hand-made streams with impossible counts, sizes or
 * strings must not. Nesting is tested for nodes and for arrays, as both are limited by the same
 * constant.
 */
#include "plugin_state/ChunkTestData.h"

#include "plugin_state/chunk/ValueTreeStreamValidator.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock streamOf (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

bool isValid (const juce::MemoryBlock& block) { return ValueTreeStreamValidator::isValid (block.getData(), block.getSize()); }

// A node header in the stream form: type, property count, then what follows.
juce::MemoryBlock handMade (std::initializer_list<juce::uint8> bytes) { return juce::MemoryBlock (std::data (bytes), bytes.size()); }
} // namespace

TEST (ValueTreeStreamValidator, acceptsWhatJuceWrites)
{
    auto tree = sampleDocumentTree();
    // Covers an array inside an array; the properties after it add a 64-bit integer, binary data,
    // non-ASCII text and a void value, which JUCE writes as a size of 0 without a type byte.
    juce::Array<juce::var> list { 1, juce::var (juce::Array<juce::var> { 2.5, "x" }) };
    tree.setProperty ("list", list, nullptr);
    tree.setProperty ("big", (juce::int64) 1 << 40, nullptr);
    tree.setProperty ("blob", juce::var (juce::MemoryBlock ("\0\1\2", 3)), nullptr);
    tree.setProperty ("text", juce::String (juce::CharPointer_UTF8 ("gr\xc3\xbc\xc3\x9f")), nullptr);
    tree.setProperty ("nothing", juce::var(), nullptr);

    EXPECT_TRUE (isValid (streamOf (tree)));

    juce::ValueTree chain ("PluginState");
    // A second handle to the same node, not a copy, so children appended through inner become part
    // of chain.
    auto inner = chain;
    for (int i = 0; i < ValueTreeStreamValidator::maxDepth; ++i)
    {
        juce::ValueTree child ("n");
        inner.appendChild (child, nullptr);
        inner = child;
    }
    EXPECT_TRUE (isValid (streamOf (chain)));
    // The limit counts the levels below the root: maxDepth of them pass, one more is refused.
    inner.appendChild (juce::ValueTree ("n"), nullptr);
    EXPECT_FALSE (isValid (streamOf (chain)));
}

TEST (ValueTreeStreamValidator, refusesCountsAndSizesTheBytesCannotHold)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock data;
    };

    // A count is one byte giving the number of bytes that follow, then those bytes, lowest first;
    // the high bit of the first byte means negative. So 4, 0xff, 0xff, 0xff, 0x7f is 2^31 - 1, and
    // 0x81, 1 is -1. A value is its size, a type byte and the payload: 3, 5, 'a', 0 is a string of
    // three bytes with its type, letter and NUL. Most cases start from such a valid stream and
    // spoil one part.
    const Case cases[] = {
        { "child count of 2^31 - 1", handMade ({ 'T', 0, 0, 4, 0xff, 0xff, 0xff, 0x7f }) },
        { "property count of 2^31 - 1", handMade ({ 'T', 0, 4, 0xff, 0xff, 0xff, 0x7f, 0 }) },
        { "negative child count", handMade ({ 'T', 0, 0, 0x81, 1 }) },
        { "count of five bytes", handMade ({ 'T', 0, 5, 1, 0, 0, 0, 0, 0 }) },
        { "binary value of 2 GB", handMade ({ 'T', 0, 1, 1, 'p', 0, 4, 0xff, 0xff, 0xff, 0x7f, 8, 0 }) },
        { "string longer than the data", handMade ({ 'T', 0, 1, 1, 'p', 0, 1, 20, 5, 'a', 0, 0 }) },
        { "string with invalid UTF-8", handMade ({ 'T', 0, 1, 1, 'p', 0, 1, 3, 5, 0xf0, 0, 0 }) },
        { "string with a NUL inside", handMade ({ 'T', 0, 1, 1, 'p', 0, 1, 4, 5, 'a', 0, 0xf0, 0 }) },
        // Overlong forms and surrogates pass JUCE's own UTF-8 check.
        { "string with an overlong '/'", handMade ({ 'T', 0, 1, 1, 'p', 0, 1, 4, 5, 0xc0, 0xaf, 0, 0 }) },
        { "string with a surrogate", handMade ({ 'T', 0, 1, 1, 'p', 0, 1, 5, 5, 'a', 0xed, 0xa0, 0x80, 0, 0 }) },
        { "property name with an overlong 'p'", handMade ({ 'T', 0, 1, 1, 0xc1, 0xb0, 0, 1, 3, 5, 'a', 0, 0 }) },
        { "type with a surrogate", handMade ({ 0xed, 0xbf, 0xbf, 0, 0, 0 }) },
        { "array of 2^31 - 1", handMade ({ 'T', 0, 1, 1, 'p', 0, 1, 6, 7, 4, 0xff, 0xff, 0xff, 0x7f, 0 }) },
        { "int cut short", handMade ({ 'T', 0, 1, 1, 'p', 0, 1, 5, 1, 0, 0 }) },
        { "type without NUL", handMade ({ 'T', 'y' }) },
        { "empty type", handMade ({ 0, 0, 0 }) },
        { "empty property name", handMade ({ 'T', 0, 1, 1, 0, 0, 0 }) },
        { "nothing", juce::MemoryBlock() },
    };

    for (const auto& c : cases)
        EXPECT_FALSE (isValid (c.data)) << c.name;

    // Valid streams of the same build, so that the refusals above cannot come from a validator
    // that refuses everything: a bare node, an int property and a string property.
    EXPECT_TRUE (isValid (handMade ({ 'T', 0, 0, 0 })));
    EXPECT_TRUE (isValid (handMade ({ 'T', 0, 1, 1, 'p', 0, 1, 5, 1, 1, 0, 0, 0, 0 })));
    EXPECT_TRUE (isValid (handMade ({ 'T', 0, 1, 1, 'p', 0, 1, 3, 5, 'a', 0, 0 })));
}

TEST (ValueTreeStreamValidator, refusesDeepArrays)
{
    // Arrays of one array each, nested beyond the limit.
    juce::var value = 1;
    // Two levels beyond the limit. The tree has a single node, so only the depth of the value can
    // be the reason for the refusal.
    for (int i = 0; i < ValueTreeStreamValidator::maxDepth + 2; ++i)
        value = juce::Array<juce::var> { value };

    juce::ValueTree tree ("PluginState");
    tree.setProperty ("deep", value, nullptr);
    EXPECT_FALSE (isValid (streamOf (tree)));
}
