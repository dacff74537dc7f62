/*
 * Checks how UiCache turns an embedded record into an entry with a drawable, whole-number bounds,
 * a title and an opaque mark. Entries are found by the record's address, not by its name or text,
 * so each test declares its records before the cache that uses them. Broken input still has to
 * give an entry that can be drawn.
 */
#include "ui/pictures/UiCache.h"

#include <gtest/gtest.h>

namespace
{
// The record points at the caller's text without copying it, so the text must outlive the record
// and must not be null.
EmbeddedFile record (const char* name, const char* text)
{
    return { name, text, (int) std::strlen (text) };
}
} // namespace

TEST (UiCache, parsesEachRecordOnceAndKeysByAddress)
{
    const auto a = record ("a.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" dmMarkAsOpaque=\"yes\"><title>A</title>"
                                    "<rect x=\"1.4\" y=\"2.6\" width=\"10\" height=\"5\" fill=\"#ff0000\"/></svg>");
    // Has the same name and text pointers as a, but its own address.
    const auto sameText = a;

    UiCache cache;
    const auto& first = cache.getDrawable (a);
    EXPECT_EQ (&cache.getDrawable (a), &first);
    EXPECT_NE (&cache.getDrawable (sameText), &first); // another record, another entry
    // Position is rounded to the nearest pixel: 1.4 becomes 1 and 2.6 becomes 3. The smallest
    // enclosing rectangle would have been 1, 2, 11, 6.
    EXPECT_EQ (first.bounds, juce::Rectangle<int> (1, 3, 10, 5));
    EXPECT_EQ (first.title, "A");
    EXPECT_TRUE (first.opaque);
}

TEST (UiCache, opaqueMarkReadsLikeABoolean)
{
    struct Case { const char* value; bool opaque; };
    const Case cases[] = { { "1", true }, { "true", true }, { "True", true }, { "yes", true }, { "Y", true },
                           { "0", false }, { "false", false }, { "no", false }, { "", false } };
    for (const auto& c : cases)
    {
        const auto text = juce::String ("<svg xmlns=\"http://www.w3.org/2000/svg\" dmMarkAsOpaque=\"") + c.value
                          + "\"><rect width=\"2\" height=\"2\"/></svg>";
        const auto file = record ("x.svg", text.toRawUTF8());
        // A fresh cache for each case: file may land on the same stack address every time round,
        // and a shared cache would then answer with an earlier entry.
        UiCache cache;
        EXPECT_EQ (cache.getDrawable (file).opaque, c.opaque) << c.value;
    }
}

TEST (UiCache, aFileThatDoesNotParseGivesAnEmptyPicture)
{
    // The null record is written out by hand because record() would call strlen on a null pointer.
    const EmbeddedFile broken[] = { record ("not-xml.svg", "<svg <<"), record ("not-svg.svg", "<html/>"),
                                    record ("empty.svg", ""), { "null.svg", nullptr, 0 } };
    UiCache cache;
    for (const auto& file : broken)
    {
        const auto& entry = cache.getDrawable (file);
        ASSERT_NE (entry.drawable, nullptr) << file.name;
        EXPECT_TRUE (entry.bounds.isEmpty()) << file.name;

        auto svg = cache.createSvg (file);
        ASSERT_NE (svg, nullptr);
        svg->setColour (0, juce::Colours::red); // nothing to recolour, nothing breaks
        juce::Image image (juce::Image::ARGB, 4, 4, true);
        juce::Graphics g (image);
        svg->draw (g, 1.0f);
    }
}

TEST (UiCache, readsUtf16Files)
{
    const auto text = juce::String ("<svg xmlns=\"http://www.w3.org/2000/svg\"><title>Wide</title><rect width=\"3\" height=\"4\"/></svg>");
    juce::MemoryOutputStream out;
    // The bytes 0xff 0xfe mark little-endian UTF-16, and writeShort matches them by writing the
    // low byte first.
    out.writeByte ((char) 0xff);
    out.writeByte ((char) 0xfe);
    for (auto c : text)
        out.writeShort ((short) c);
    const EmbeddedFile file { "wide.svg", static_cast<const char*> (out.getData()), (int) out.getDataSize() };

    UiCache cache;
    EXPECT_EQ (cache.getDrawable (file).title, "Wide");
    EXPECT_EQ (cache.getDrawable (file).bounds, juce::Rectangle<int> (0, 0, 3, 4));
}
