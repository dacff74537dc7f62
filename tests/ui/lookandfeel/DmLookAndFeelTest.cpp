/*
 * Tests the menu look-and-feel without opening a real menu. Item texts carry leading marks for
 * sizes and colours, and the tests follow these from the parser through the ideal sizes to the
 * painted pixels, which are read back from small transparent images. Others cover the colour
 * table, the embedded typeface and which instance is JUCE's default. The close listener is
 * followed from a property of the target component to the menu window and on to that window's
 * deletion. Nearly all of them start from an Editor, which registers the services and applies the
 * colour scheme in its constructor.
 */
#include "ui/lookandfeel/DmLookAndFeel.h"
#include "ui/lookandfeel/MenuTextMarks.h"
#include "ui/font/Fonts.h"
#include "ui/pictures/UiCache.h"

#include <gtest/gtest.h>

namespace
{
// Strong in red and green and weak in blue (0x2e), which is what the pixel tests below use to pick
// it out.
constexpr juce::uint32 accent = 0xffffe12e;

struct Editor
{
    Editor()
    {
        // Registered ahead of the look-and-feel, so the cache is already available from the
        // provider when that is built and when the scheme is applied.
        provider.fillServiceOwned (ServiceDomain::editor, std::make_unique<UiCache>());
        auto owned = std::make_unique<DmLookAndFeel> (provider);
        // The raw pointer has to be taken before the move, which leaves owned null.
        lookAndFeel = owned.get();
        provider.fillServiceOwned (ServiceDomain::editor, std::move (owned));
        lookAndFeel->applyColourScheme (juce::Colour (accent));
    }

    ServiceProvider provider;
    // Not owned: the provider holds the object, so the pointer is good only as long as this Editor
    // lives.
    DmLookAndFeel* lookAndFeel = nullptr;
};

// The image starts fully transparent, so any pixel with alpha was put there by this one call. The
// height of 19 is the standard item height used in the size tests.
juce::Image paintItem (DmLookAndFeel& lf, const juce::String& text, bool highlighted, bool ticked = false,
                       bool separator = false, bool active = true, const juce::Drawable* icon = nullptr)
{
    juce::Image image (juce::Image::ARGB, 200, 19, true);
    juce::Graphics g (image);
    // The fixed arguments mean no submenu, no shortcut text and no text colour supplied by the
    // item, which leaves the marks in the text and the scheme to decide the colours.
    lf.drawPopupMenuItem (g, { 0, 0, 200, 19 }, separator, active, highlighted, ticked, false, text, {}, icon, nullptr);
    return image;
}

int countPixels (const juce::Image& image, std::function<bool (juce::Colour)> test)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += test (image.getPixelAt (x, y)) ? 1 : 0;
    return n;
}

bool isEmpty (const juce::Image& image)
{
    return countPixels (image, [] (juce::Colour c) { return c.getAlpha() != 0; }) == 0;
}
} // namespace

TEST (MenuTextMarks, readAndRemoveTheirMarks)
{
    // Each successful read cuts its mark out of the string, so the calls follow the order of the
    // marks. The first leaves "#<120>Load", the "#(" that is not there changes nothing, and the
    // last leaves "Load".
    juce::String text ("#{24}#<120>Load");
    EXPECT_EQ (MenuTextMarks::takeNumber (text, "#{", '}'), 24);
    EXPECT_EQ (MenuTextMarks::takeNumber (text, "#(", ')'), std::nullopt);
    EXPECT_EQ (MenuTextMarks::takeNumber (text, "#<", '>'), 120);
    EXPECT_EQ (text, "Load");

    juce::String open ("#{24 Load");
    EXPECT_EQ (MenuTextMarks::takeNumber (open, "#{", '}'), 0); // no closing character: 0, only the mark goes
    EXPECT_EQ (open, "24 Load");

    juce::String colour ("#=ff00ff00 Green");
    EXPECT_EQ (MenuTextMarks::takeColour (colour, "#="), juce::Colour (0xff00ff00));
    EXPECT_EQ (colour, " Green");

    // Fewer than eight digits still give a colour and are used up with the mark. Which colour
    // results is left open here.
    juce::String shortColour ("#=ff0");
    EXPECT_TRUE (MenuTextMarks::takeColour (shortColour, "#=").has_value());
    EXPECT_EQ (shortColour, "");
}

TEST (MenuTextMarks, outsideNamesLoseTheirLeadingMarks)
{
    struct Case { const char* name; const char* shown; };
    // Marks are removed one after another until the text no longer starts with one. In "#<5#(7)x"
    // the number is not closed, so only "#<" goes; the text then starts with "5", and the later
    // "#(7)" survives. Digits after "##" belong to the spacer and go with it.
    const Case cases[] = { { "USB MIDI", "USB MIDI" }, { "[]Header", "Header" }, { "##12Spacer", "Spacer" },
                           { "##", "" }, { "#=ff00ff00#{24}Green", "Green" }, { "#<5#(7)x", "5#(7)x" },
                           { "a#=ff00ff00", "a#=ff00ff00" } };
    for (const auto& c : cases)
        EXPECT_EQ (MenuTextMarks::withoutLeadingMarks (c.name), c.shown) << c.name;
}

TEST (DmLookAndFeel, idealSizesFollowTheStylesAndMarks)
{
    Editor editor;
    auto& lf = *editor.lookAndFeel;

    // A standardHeight of -1 is what section headers and spacers are measured with. A width of -1
    // in the table means it is not compared, because it depends on the measured text.
    struct Case { const char* text; bool separator; int standardHeight; int width; int height; };
    const Case cases[] = {
        { "", true, 19, 50, 3 },         // separator
        { "##", false, -1, 50, 3 },      // bare spacer
        { "##t", false, -1, 50, 8 },     // top spacer + 1
        { "##b", false, -1, 50, 7 },     // bottom spacer
        { "##12", false, -1, 50, 12 },
        { "#(33)Tall", false, 19, -1, 33 },
    };
    for (const auto& c : cases)
    {
        int w = 0, h = 0;
        lf.getIdealPopupMenuItemSize (c.text, c.separator, c.standardHeight, w, h);
        if (c.width >= 0)
        {
            EXPECT_EQ (w, c.width) << c.text;
        }
        EXPECT_EQ (h, c.height) << c.text;
    }

    // The same word measured three ways: an item takes the standard height, a header 29, and the
    // "[]" mark makes a header ten taller.
    int itemW = 0, itemH = 0, headerW = 0, headerH = 0, markedW = 0, markedH = 0;
    lf.getIdealPopupMenuItemSize ("Load", false, 19, itemW, itemH);
    lf.getIdealPopupMenuItemSize ("Load", false, -1, headerW, headerH);
    lf.getIdealPopupMenuItemSize ("[]Load", false, -1, markedW, markedH);
    EXPECT_EQ (itemH, 19);
    EXPECT_EQ (headerH, 29);
    EXPECT_EQ (markedH, 39);
    EXPECT_GT (itemW, 40); // the embedded face measures: 20 + 20 padding and the word

    // "#{24}" adds its number to the measured width. With "#<500>" as well the result is exactly
    // 500 and not 524, so the minimum covers the whole item, reserved room included.
    int wideW = 0, wideH = 0, minW = 0, minH = 0, colourW = 0, colourH = 0;
    lf.getIdealPopupMenuItemSize ("#{24}Load", false, 19, wideW, wideH);
    lf.getIdealPopupMenuItemSize ("#{24}#<500>Load", false, 19, minW, minH);
    lf.getIdealPopupMenuItemSize ("#=ff00ff00#%ff0000ffLoad", false, 19, colourW, colourH);
    EXPECT_EQ (wideW, itemW + 24);
    EXPECT_EQ (minW, 500);
    EXPECT_EQ (colourW, itemW); // colour marks take no room
}

TEST (DmLookAndFeel, colourSchemeSetsTheTableById)
{
    Editor editor;
    auto& lf = *editor.lookAndFeel;

    struct Case { int id; juce::uint32 argb; };
    // The rows with accent follow the colour handed to applyColourScheme; the others are fixed.
    // Ids 100 to 109 are the look-and-feel's own, next to those JUCE defines.
    const Case cases[] = {
        { juce::PopupMenu::backgroundColourId, 0x00000000 }, { 100, 0xff575759 }, { 101, 0xff333335 },
        { 102, 0xf2121214 }, { juce::PopupMenu::highlightedBackgroundColourId, accent },
        { juce::PopupMenu::headerTextColourId, accent }, { 103, 0x00000000 }, { 104, 0xe6ffffff },
        { 105, 0xff29292c }, { 106, 0xff333335 }, { juce::PopupMenu::textColourId, 0xb2ffffff },
        { 107, 0xffffffff }, { juce::PopupMenu::highlightedTextColourId, 0xff000000 }, { 108, 0x4cffffff },
        { 109, 0x4cffffff },
    };
    for (const auto& c : cases)
        EXPECT_EQ (lf.findColour (c.id), juce::Colour (c.argb)) << c.id;

    const auto& style = lf.getMenuStyle();
    // Asserted, not just expected, because the tick is dereferenced below and a null would crash
    // the run.
    ASSERT_NE (style.tick, nullptr);
    ASSERT_NE (style.caretHighlighted, nullptr);
    // The pictures are recoloured through palette entry 0. The tick is accent-coloured, but on a
    // highlighted item it would vanish into the accent fill, so that version is half-transparent
    // black. The caret shares the normal text colour.
    EXPECT_EQ (style.tick->getPalette().at (0), juce::Colour (accent));
    EXPECT_EQ (style.tickHighlighted->getPalette().at (0), juce::Colour (0x80000000));
    EXPECT_EQ (style.caret->getPalette().at (0), juce::Colour (0xb2ffffff));
    EXPECT_EQ (lf.getPopupMenuBorderSize(), 0);
}

TEST (DmLookAndFeel, servesTheEmbeddedFaceForVerdana)
{
    Editor editor;
    // Constructing the look-and-feel made it the default. JUCE asks the default one for a font's
    // typeface, so the Editor has to exist before the fonts below are measured.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), editor.lookAndFeel);

    const auto regular = Fonts::verdana ("Regular", 13.8f);
    const auto bold = Fonts::verdana ("Bold", 13.8f);
    EXPECT_GT (regular.getStringWidthFloat ("Tidewell"), 20.0f);
    // Differing widths show that the two styles reach different faces and not one shared fallback.
    EXPECT_GT (bold.getStringWidthFloat ("Tidewell"), regular.getStringWidthFloat ("Tidewell"));
    EXPECT_FLOAT_EQ (regular.getHeight(), 13.8f); // heights stay those of the font table

    juce::Image image (juce::Image::ARGB, 80, 20, true);
    {
        // The inner scope ends the Graphics before any pixel is read, so all drawing has reached
        // the image.
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (regular);
        g.drawText ("Tidewell", image.getBounds(), juce::Justification::centred);
    }
    EXPECT_GT (countPixels (image, [] (juce::Colour c) { return c.getAlpha() > 128; }), 20);
}

TEST (DmLookAndFeel, highlightFillsTheInsetAreaWithTheAccent)
{
    Editor editor;
    const auto image = paintItem (*editor.lookAndFeel, "", true);
    // (x + 2, y + 0, w - 1 - 2, height - 1 - 0) with w = 199
    EXPECT_EQ (image.getPixelAt (2, 0), juce::Colour (accent));
    // The fill is 196 wide from column 2 and 18 high from row 0, so it ends at column 2 + 196 - 1
    // = 197 and row 17. The next three checks look just outside the left, right and bottom edges.
    EXPECT_EQ (image.getPixelAt (197, 17), juce::Colour (accent));
    EXPECT_EQ (image.getPixelAt (1, 5).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (198, 5).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (10, 18).getAlpha(), 0);
}

TEST (DmLookAndFeel, textColourMarkHoldsUntilHighlighted)
{
    Editor editor;
    // Text edges are antialiased, so the colour tests use thresholds and count pixels instead of
    // expecting exact values at fixed places.
    const auto isGreen = [] (juce::Colour c) { return c.getAlpha() > 200 && c.getGreen() > 200 && c.getRed() < 60; };
    const auto isBlack = [] (juce::Colour c) { return c.getAlpha() == 255 && c.getBrightness() < 0.2f; };

    const auto plain = paintItem (*editor.lookAndFeel, "#=ff00ff00Green words", false);
    EXPECT_GT (countPixels (plain, isGreen), 10);

    // Once highlighted, the "#=" colour gives way to the scheme's black text. The accent fill is
    // far too bright to be counted as black.
    const auto highlighted = paintItem (*editor.lookAndFeel, "#=ff00ff00Green words", true);
    EXPECT_EQ (countPixels (highlighted, isGreen), 0);
    EXPECT_GT (countPixels (highlighted, isBlack), 10);

    // "#%" replaces the highlight fill itself; the pixel read lies inside the inset area.
    const auto ownHighlight = paintItem (*editor.lookAndFeel, "#%ff0000ffBlue", true);
    EXPECT_EQ (ownHighlight.getPixelAt (5, 2), juce::Colour (0xff0000ff));
}

TEST (DmLookAndFeel, spacersAndInactiveSeparatorsDrawNothing)
{
    Editor editor;
    auto& lf = *editor.lookAndFeel;

    // The separator flag is set in both calls and only the active flag differs.
    EXPECT_TRUE (isEmpty (paintItem (lf, "", false, false, true, false)));
    EXPECT_FALSE (isEmpty (paintItem (lf, "", false, false, true, true)));

    // Spacers reach the look-and-feel as section headers whose text starts with "##", so that text
    // must not be drawn as a title.
    for (auto* spacer : { "##", "##t", "##12" })
    {
        juce::Image image (juce::Image::ARGB, 100, 20, true);
        juce::Graphics g (image);
        lf.drawPopupMenuSectionHeader (g, image.getBounds(), spacer);
        EXPECT_TRUE (isEmpty (image)) << spacer;
    }

    juce::Image header (juce::Image::ARGB, 100, 29, true);
    {
        juce::Graphics g (header);
        lf.drawPopupMenuSectionHeader (g, header.getBounds(), "[]Presets");
    }
    EXPECT_EQ (header.getPixelAt (50, 4), juce::Colour (0xff29292c)); // the marked header's background
}

TEST (DmLookAndFeel, tickIsDrawnUnlessTheIconReplacesIt)
{
    Editor editor;
    auto& lf = *editor.lookAndFeel;
    const auto isAccent = [] (juce::Colour c) { return c.getAlpha() > 200 && c.getRed() > 200 && c.getBlue() < 100; };
    const auto isRed = [] (juce::Colour c) { return c.getAlpha() > 200 && c.getRed() > 200 && c.getGreen() < 50; };

    const auto ticked = paintItem (lf, "Item", false, true);
    EXPECT_GT (countPixels (ticked.getClippedImage ({ 0, 0, 20, 19 }), isAccent), 4);

    // An icon of eight state pictures; the child's name "%4" replaces the tick.
    juce::DrawableComposite icon;
    // All eight pictures look the same and share a name, so the test does not depend on which
    // state the item picks.
    for (int i = 0; i < 8; ++i)
    {
        auto* child = new juce::DrawableRectangle();
        child->setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0, 0, 6, 6)));
        child->setFill (juce::Colours::red);
        child->setName ("%4");
        icon.addAndMakeVisible (child);
    }
    const auto withIcon = paintItem (lf, "Item", false, true, false, true, &icon);
    // Pure red also passes isAccent, as it has no blue. A count of zero therefore needs both the
    // tick to be gone and the icon to stay out of the left 20 columns.
    EXPECT_EQ (countPixels (withIcon.getClippedImage ({ 0, 0, 20, 19 }), isAccent), 0);
    EXPECT_GT (countPixels (withIcon, isRed), 20);

    // Without the "%" the same icon no longer displaces the tick, and both are drawn.
    for (auto& child : icon.getChildren())
        child->setName ("4");
    const auto both = paintItem (lf, "Item", false, true, false, true, &icon);
    EXPECT_GT (countPixels (both.getClippedImage ({ 0, 0, 20, 19 }), isAccent), 4);
    EXPECT_GT (countPixels (both, isRed), 20);
    icon.deleteAllChildren();
}

TEST (DmLookAndFeel, closeListenerTravelsThroughTheTargetComponent)
{
    Editor editor;
    auto& lf = *editor.lookAndFeel;

    int shown = 0, closed = 0;
    DmLookAndFeel::MenuCloseListener::Ptr listener = new DmLookAndFeel::MenuCloseListener ([&] { ++shown; }, [&] { ++closed; });

    juce::Component target;
    // The menu window is prepared without its options, so the listener rides on the target
    // component. The look-and-feel picks it up in the scaling query, which does receive them, and
    // holds it as pending.
    target.getProperties().set ("menuCloseListenerId", juce::var (listener.get()));
    EXPECT_TRUE (lf.shouldPopupMenuScaleWithTargetComponent (juce::PopupMenu::Options().withTargetComponent (&target)));
    EXPECT_EQ (lf.getPendingCloseListener(), listener.get());
    target.getProperties().remove ("menuCloseListenerId");

    auto window = std::make_unique<juce::Component>();
    // Preparing the window ties the pending listener to it, reports it as shown and clears the
    // pending slot, so a later menu cannot inherit it. The window is registered at once but counts
    // as visible only after setVisible.
    lf.preparePopupMenuWindow (*window);
    EXPECT_EQ (shown, 1);
    EXPECT_EQ (lf.getPendingCloseListener(), nullptr);
    EXPECT_TRUE (lf.getMenuWindowHandler().contains (window.get()));
    EXPECT_TRUE (lf.getMenuWindowHandler().getVisible().empty());
    window->setVisible (true);
    EXPECT_EQ (lf.getMenuWindowHandler().getVisible(), std::vector<juce::Component*> { window.get() });
    EXPECT_FALSE (window->isOpaque()); // the background has alpha 0xf2

    // Kept only as an address to look up after the deletion; it is not dereferenced.
    const auto* gone = window.get();
    window.reset();
    EXPECT_EQ (closed, 1);
    EXPECT_FALSE (lf.getMenuWindowHandler().contains (gone));
    EXPECT_TRUE (lf.getMenuWindowHandler().getVisible().empty());
    // The listener outlives the window through its own reference, so its link back has to be
    // cleared.
    EXPECT_EQ (listener->getWindow(), nullptr);
}

TEST (DmLookAndFeel, theNewestLiveInstanceIsTheDefault)
{
    auto& before = juce::LookAndFeel::getDefaultLookAndFeel();
    {
        Editor first;
        {
            // The nested scopes fix the order of destruction: the newer instance goes first and
            // hands the default back to the older one.
            Editor second;
            EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), second.lookAndFeel);
        }
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), first.lookAndFeel);
    }
    EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), nullptr);
    (void) before;
}
