/*
 * Checks how a picture is recoloured through its palette. A small svg document is wrapped in a
 * record and built into an Svg by UiCache; setColour then assigns a palette colour to an index,
 * and the tests read the shapes' fills back. The colour space decides which index a file colour
 * belongs to and whether the file's alpha is multiplied into the palette colour. Each slot
 * remembers the colour from the file, so a later recolouring starts there and not from the
 * previous result.
 */
#include "ui/pictures/Svg.h"
#include "ui/pictures/UiCache.h"

#include <gtest/gtest.h>

namespace
{
using Space = Svg::IndexedColourSpace;

// Shapes whose fill colours are given; recolouring is read back from them.
std::unique_ptr<Svg> pictureOf (UiCache& cache, EmbeddedFile& file, const juce::String& body, const Space& space)
{
    // Static and only ever appended to, so the text stays alive after the call while the caller's
    // record still holds a raw pointer into it.
    static std::vector<std::unique_ptr<juce::String>> texts; // the records point into these
    texts.push_back (std::make_unique<juce::String> ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"10\">"
                                                     + body + "</svg>"));
    // Filled in place in the caller's object because the cache keys records by address; a record
    // local to this function would leave a key to a dead object. The size is in bytes, without the
    // terminating null.
    file = { "test.svg", texts.back()->toRawUTF8(), (int) texts.back()->getNumBytesAsUTF8() };
    return cache.createSvg (file, space);
}

// Collects solid fills only, in slot order: strokes are skipped, and so are gradient stops, which
// have a stop index of 0 or more.
std::vector<juce::Colour> fills (const Svg& svg)
{
    std::vector<juce::Colour> result;
    for (auto& slot : svg.getSlots())
        if (! slot.stroke && slot.stop < 0)
            result.push_back (slot.shape->getFill().colour);
    return result;
}

// One rect each for indices 0, 1 and 6 of the eight-colour space. The middle one has opacity
// 0.5019608, which is 128 / 255 and so gives alpha 128.
const juce::String threeRects = "<rect x=\"0\" width=\"10\" height=\"10\" fill=\"#000000\"/>"
                                "<rect x=\"10\" width=\"10\" height=\"10\" fill=\"#000001\" fill-opacity=\"0.5019608\"/>"
                                "<rect x=\"20\" width=\"10\" height=\"10\" fill=\"#040200\"/>";
} // namespace

TEST (IndexedColourSpace, comesFromTheFileNameTag)
{
    struct Case { const char* name; const Space* space; };
    // The tag is the part just before a final .svg, in either letter case, and it may also begin
    // the name, as in 1a.svg. Unknown or missing tags give the empty space.
    const Case cases[] = {
        { "knob_back.8a.svg", &Space::EIGHT_JOIN_ALPHA() }, { "LOGO.8A.SVG", &Space::EIGHT_JOIN_ALPHA() },
        { "help.1a.svg", &Space::SINGLE_JOIN_ALPHA() },     { "x.1.svg", &Space::SINGLE() },
        { "x.8.svg", &Space::EIGHT() },                     { "background.svg", &Space::EMPTY() },
        { "menu_tick.svg", &Space::EMPTY() },               { "x.svg.txt", &Space::EMPTY() },
        { "x.2.svg", &Space::EMPTY() },                     { "1a.svg", &Space::SINGLE_JOIN_ALPHA() },
        { "x..svg", &Space::EMPTY() },                      { "", &Space::EMPTY() },
    };
    // Compares addresses, since each space is a single shared object.
    for (const auto& c : cases)
        EXPECT_EQ (&Space::fromFileName (c.name), c.space) << c.name;
}

TEST (IndexedColourSpace, indicesCountsAndCombinations)
{
    EXPECT_EQ (Space::EMPTY().count(), 0);
    EXPECT_EQ (Space::SINGLE().count(), 1);
    EXPECT_EQ (Space::EIGHT_JOIN_ALPHA().count(), 8);
    // With no palette there is no index, which is reported as -1.
    EXPECT_EQ (Space::EMPTY().indexOf (juce::Colours::white), -1);

    struct Case { juce::uint32 argb; int index; };
    // The index is built from one low bit per channel: blue & 1, green & 2 and red & 4. For
    // 0xffffe12e, blue 0x2e gives 0, green 0xe1 gives 0 and red 0xff gives 4, so the index is 4;
    // 0xfffbe22e gives 0, 2 and 0, so 2. Colours that look almost alike can therefore belong to
    // different indices.
    const Case cases[] = { { 0xff000000, 0 }, { 0xff000001, 1 }, { 0xff000200, 2 }, { 0xff040000, 4 },
                           { 0xffffffff, 7 }, { 0xff1a1a1a, 2 }, { 0xff303031, 1 }, { 0xfffbe22e, 2 }, { 0xffffe12e, 4 } };
    for (const auto& c : cases)
        EXPECT_EQ (Space::EIGHT().indexOf (juce::Colour (c.argb)), c.index) << juce::String::toHexString ((int) c.argb);

    const auto file = juce::Colour (0x80123456), palette = juce::Colour (0x80ff0000);
    EXPECT_EQ (Space::EMPTY().combine (file, palette), file);
    // Without joining, the palette colour replaces the file colour completely, alpha included.
    EXPECT_EQ (Space::SINGLE().combine (file, palette), palette);
    // Alpha 128 times 128 / 255 is about 64, which is 0x40; red, green and blue come from the
    // palette alone.
    EXPECT_EQ (Space::SINGLE_JOIN_ALPHA().combine (file, palette), juce::Colour (0x40ff0000));
    // A shape that is fully transparent in the file stays so under an opaque palette colour.
    EXPECT_EQ (Space::EIGHT_JOIN_ALPHA().combine (juce::Colour (0x00ffffff), juce::Colour (0xffff0000)).getAlpha(), 0);
    EXPECT_EQ (Space::joinedAlpha (255, 255), 255);
    EXPECT_EQ (Space::joinedAlpha (0, 255), 0);
    EXPECT_EQ (Space::joinedAlpha (128, 128), 64);
}

TEST (Svg, singleColourSpacesRecolourEveryShape)
{
    UiCache cache;
    EmbeddedFile file;
    auto single = pictureOf (cache, file, threeRects, Space::SINGLE());
    single->setColour (0, juce::Colour (0x80ff0000));
    for (auto c : fills (*single))
        EXPECT_EQ (c, juce::Colour (0x80ff0000)); // half transparent, whatever the file said

    EmbeddedFile file2;
    auto joined = pictureOf (cache, file2, threeRects, Space::SINGLE_JOIN_ALPHA());
    joined->setColour (0, juce::Colour (0x80ff0000));
    const auto c = fills (*joined);
    ASSERT_EQ (c.size(), 3u);
    // The first rect is opaque in the file, so 255 joined with 128 leaves the palette's alpha
    // unchanged.
    EXPECT_EQ (c[0], juce::Colour (0x80ff0000));
    EXPECT_EQ (c[1], juce::Colour (0x40ff0000)); // drawn with alpha 128, palette alpha 128
}

TEST (Svg, eightColourSpacesRecolourOnlyTheirIndex)
{
    UiCache cache;
    EmbeddedFile file;
    auto svg = pictureOf (cache, file, threeRects, Space::EIGHT());
    const auto before = fills (*svg);

    svg->setColour (1, juce::Colours::red);
    auto after = fills (*svg);
    EXPECT_EQ (after[0], before[0]); // black is index 0
    EXPECT_EQ (after[1], juce::Colours::red);
    EXPECT_EQ (after[2], before[2]);

    svg->setColour (6, juce::Colours::blue); // #040200 is index 6
    svg->setColour (0, juce::Colours::green);
    after = fills (*svg);
    EXPECT_EQ (after[0], juce::Colours::green);
    EXPECT_EQ (after[2], juce::Colours::blue);
    // The palette holds just the indices that were set, here 1, 6 and 0, and not all eight.
    EXPECT_EQ (svg->getPalette().size(), 3u);
}

TEST (Svg, emptySpaceLeavesThePictureAsDrawn)
{
    UiCache cache;
    EmbeddedFile file;
    auto svg = pictureOf (cache, file, threeRects, Space::EMPTY());
    const auto before = fills (*svg);
    // No file colour maps to an index in the empty space, so there is nothing for this call to
    // change.
    svg->setColour (0, juce::Colours::red);
    EXPECT_EQ (fills (*svg), before);
}

TEST (Svg, gradientStopsAndStrokesAreSlots)
{
    UiCache cache;
    EmbeddedFile file;
    auto svg = pictureOf (cache, file,
                          "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#000001\"/>"
                          "<stop offset=\"1\" stop-color=\"#000000\"/></linearGradient></defs>"
                          "<rect width=\"10\" height=\"10\" fill=\"url(#g)\" stroke=\"#000001\" stroke-width=\"2\"/>",
                          Space::EIGHT());
    int stops = 0, strokes = 0;
    // The left side picks the counter and the right side decides whether to add: 1 for a gradient
    // stop or a solid stroke, 0 for a solid fill, which would otherwise be counted as a stroke.
    for (auto& slot : svg->getSlots())
        (slot.stop >= 0 ? stops : strokes) += slot.stroke || slot.stop >= 0 ? 1 : 0;
    EXPECT_EQ (stops, 2);
    EXPECT_EQ (strokes, 1);

    svg->setColour (1, juce::Colours::red);
    // The picture has a single shape, so whichever slot comes first leads to it.
    const juce::DrawableShape* shape = svg->getSlots().front().shape;
    ASSERT_TRUE (shape->getFill().isGradient());
    EXPECT_EQ (shape->getFill().gradient->getColour (0), juce::Colours::red);
    // The second stop is black, index 0, so setting index 1 must leave it alone.
    EXPECT_EQ (shape->getFill().gradient->getColour (1), juce::Colour (0xff000000));
    EXPECT_EQ (shape->getStrokeFill().colour, juce::Colours::red);
}

TEST (Svg, aCopyRecolouredAgainStartsFromTheFileColours)
{
    UiCache cache;
    EmbeddedFile file;
    auto svg = pictureOf (cache, file, threeRects, Space::EIGHT_JOIN_ALPHA());
    // The second rect has file alpha 128; joined with the palette's 255 it stays 128, so its fill
    // becomes 0x8000ff00.
    svg->setColour (1, juce::Colour (0xff00ff00));

    auto copyDrawable = svg->createCopy();
    // createCopy returns a plain Drawable, so the cast proves that the copy is still an Svg with
    // its slots and palette.
    auto* copy = dynamic_cast<Svg*> (copyDrawable.get());
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (copy->bounds, svg->bounds);
    EXPECT_EQ (&copy->getColourSpace(), &svg->getColourSpace());
    EXPECT_EQ (copy->getPalette(), svg->getPalette());
    EXPECT_EQ (fills (*copy), fills (*svg)); // the content as recoloured

    // The slot still knows the file colour (index 1, alpha 128), so the
    // second recolouring joins with the file's alpha, not the first result's.
    copy->setColour (1, juce::Colour (0x80ff0000));
    EXPECT_EQ (fills (*copy)[1], juce::Colour (0x40ff0000));
    EXPECT_EQ (fills (*svg)[1], juce::Colour (0x8000ff00)); // the source is untouched
}

TEST (Svg, aCopyKeepsItsNameIdAndTransform)
{
    // Popup menus copy every item's image before drawing it, and the
    // look-and-feel reads an icon's placement from the picture's name.
    UiCache cache;
    EmbeddedFile file;
    auto svg = pictureOf (cache, file, threeRects, Space::SINGLE_JOIN_ALPHA());
    svg->setName ("%!34");
    svg->setComponentID ("icon");
    const auto shift = juce::AffineTransform::translation (3.0f, 4.0f);
    svg->setTransform (shift);

    auto composite = std::make_unique<juce::DrawableComposite>();
    // A DrawableComposite deletes its children, so ownership passes to it here.
    composite->addAndMakeVisible (svg.release());
    juce::PopupMenu::Item item ("Load");
    item.image = std::move (composite);
    // Copying an Item clones its image through createCopy, and the composite clones its child
    // drawables the same way, so this reaches the Svg's own copying.
    const juce::PopupMenu::Item shown (item);

    ASSERT_NE (shown.image, nullptr);
    ASSERT_EQ (shown.image->getNumChildComponents(), 1);
    auto* copy = dynamic_cast<Svg*> (shown.image->getChildComponent (0));
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (copy->getName(), "%!34");
    EXPECT_EQ (copy->getComponentID(), "icon");
    EXPECT_EQ (copy->getTransform(), shift);
    EXPECT_EQ (shown.image->getDrawableBounds(), item.image->getDrawableBounds());
}

TEST (Svg, changingTheColourSpaceClearsThePalette)
{
    UiCache cache;
    EmbeddedFile file;
    auto svg = pictureOf (cache, file, threeRects, Space::EIGHT());
    svg->setColour (0, juce::Colours::red);
    svg->setColourSpace (Space::EIGHT());
    EXPECT_EQ (svg->getPalette().size(), 1u); // same space: nothing changes
    svg->setColourSpace (Space::SINGLE());
    EXPECT_TRUE (svg->getPalette().empty());
    EXPECT_EQ (fills (*svg)[0], juce::Colours::red); // the content keeps its colours
    // Under the single space all three shapes belong to index 0, though they had indices 0, 1 and
    // 6 before the switch.
    svg->setColour (0, juce::Colours::blue);
    for (auto c : fills (*svg))
        EXPECT_EQ (c, juce::Colours::blue);
}
