/*
 * Covers the builder that turns a sequence of items, headers, gaps and separators into a JUCE
 * menu. It tracks whether a group is open and adds the spacers around groups from that state, so
 * the same call can give different entries depending on what came before. The tests compare whole
 * menus as lines, where "H ##t" and "H ##b" are the top and bottom spacers. The last two look at
 * the marks in item texts and at icons with one picture per item state.
 */
#include "support/UiTestServices.h"
#include "ui/menus/MenuBuilder.h"
#include "ui/menus/MenuStructure.h"
#include "ui/pictures/EmbeddedFile.h"
#include "ui/pictures/UiCache.h"
#include "ui/style/ElementAttributes.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

TEST (MenuBuilder, groupsGetATopAndABottomSpacerUnlessAHeaderOpensThem)
{
    UiTestServices services;
    {
        // The first item opens the group and so brings the top spacer; build closes whatever is
        // still open and brings the bottom one.
        MenuBuilder builder (services.provider);
        EXPECT_EQ (builder.addNextItem ("A"), 1);
        EXPECT_EQ (builder.addNextItem ("B"), 2);
        EXPECT_EQ (menuStructure (builder.build()), (Lines { "H ##t", "1 A", "2 B", "H ##b" }));
    }
    {
        MenuBuilder builder (services.provider);
        // An empty title adds nothing. The real header then takes the place of the top spacer.
        builder.addSectionHeader ("");
        builder.addSectionHeader ("WAVE");
        builder.addNextItem ("A");
        // An explicit id is used as given and need not follow the running count.
        builder.addItem ("Off", 7, {}, false, true);
        EXPECT_EQ (menuStructure (builder.build()), (Lines { "H WAVE", "1 A", "7 Off (off) (ticked)", "H ##b" }));
    }
    {
        // A section gap closes a section without a bottom spacer; the next
        // items follow it directly.
        MenuBuilder builder (services.provider);
        builder.addNextItem ("A");
        builder.addSectionGap();
        // Numbering runs on across the gap, so this is item 2. Of the two separators that follow,
        // only one is kept.
        builder.addNextItem ("B");
        builder.addSeparator();
        builder.addSeparator();
        EXPECT_EQ (menuStructure (builder.build()), (Lines { "H ##t", "1 A", "H ##3", "2 B", "-", "H ##b" }));
    }
}

TEST (MenuBuilder, groupStatesOpenCloseAndSuppressSpacers)
{
    UiTestServices services;
    struct Case
    {
        std::vector<int> kinds;
        Lines lines;
    };
    const Case cases[] = {
        { { 7 }, { "H ##t", "1 A", "H ##b" } },                 // opens with the top spacer
        { { 5 }, { "1 A", "H ##b" } },                          // suppressed: no top spacer
        { { 6 }, { "1 A", "H ##b" } },                          // open already
        { { 7, 1 }, { "H ##t", "H ##b", "H ##t", "1 A", "H ##b" } }, // closes the empty-but-open group
        { { 7, 0 }, { "H ##t", "H ##t", "1 A", "H ##b" } },     // cleared without a spacer
    };
    for (const auto& c : cases)
    {
        MenuBuilder builder (services.provider);
        // The states are applied in order before the item arrives. With 7 then 1, the group opens
        // and closes at once, so the item has to open another; with 7 then 0 the same happens, but
        // no bottom spacer is left behind.
        for (int kind : c.kinds)
            builder.setGroupState (kind);
        builder.addNextItem ("A");
        EXPECT_EQ (menuStructure (builder.build()), c.lines) << c.kinds.size() << " " << c.kinds.front();
    }
}

TEST (MenuBuilder, fillsTheCallersMenuAndTheMarkerClosesTheGroup)
{
    UiTestServices services;
    juce::PopupMenu menu;
    // Entries go straight into the caller's menu and build is not called, so the marker has to
    // close the group. The second marker finds nothing open and adds nothing.
    MenuBuilder builder (services.provider, menu);
    builder.addNextItem ("A");
    builder.addMarkerItem();
    builder.addMarkerItem();
    EXPECT_EQ (menuStructure (menu), (Lines { "H ##t", "1 A", "H ##b" }));
}

TEST (MenuBuilder, stripMarksRemovesTheLeadingMarksInReadingOrder)
{
    UiTestServices services;
    struct Case
    {
        const char* text;
        const char* stripped;
    };
    // Each mark is looked for once, in the order of the second row. After "#=" has been taken,
    // "[]" is no longer considered, so it stays. Spacer texts such as "##t" are left whole.
    const Case cases[] = {
        { "Load", "Load" },
        { "[]#{24}#<120>#(19)#=ff00ff00#%ff112233Load", "Load" },
        { "#{24}Load", "Load" },
        { "#{24Load", "24Load" },        // no closing mark: only the mark goes
        { "#=ff00ff00[]Load", "[]Load" }, // out of order: the header mark stays
        { "##t", "##t" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (MenuBuilder::stripMarks (services.provider, c.text), juce::String (c.stripped)) << c.text;
}

TEST (MenuBuilder, anItemIconHoldsEightStatePicturesRecolouredAndNamedForTheirPlace)
{
    UiTestServices services;
    services.provider.fillServiceOwned (ServiceDomain::editor, std::make_unique<UiCache>());
    using A = MenuBuilderAttributes;
    // Only three states get a palette of their own, which forces the others to fall back.
    const auto builderStyle = services.style ({ AttributeList::fromEntries ({
        { A::ICON_NORMAL, Palette { { 0, juce::Colour (0xff000001) } } },
        { A::ICON_TICKED, Palette { { 0, juce::Colour (0xff000003) } } },
        { A::ICON_INACTIVE, Palette { { 0, juce::Colour (0xff000005) } } },
        { A::REPLACES_TICK, true },
    }) });
    const auto itemStyle = services.style ({ AttributeList::fromEntries ({ { A::USE_FULL_AREA, true },
                                                                           { A::JUSTIFICATION, juce::Justification (36) } }) });

    auto* file = EmbeddedFiles::find ("menu_tick.svg");
    ASSERT_NE (file, nullptr);
    MenuBuilder::ItemOptions options;
    // Leaving the eighth picture out shows that its place is still filled, so that positions keep
    // matching states.
    for (size_t i = 0; i < 7; ++i) // the last state has no picture
        options.icons[i] = SvgSource (*file, Svg::IndexedColourSpace::SINGLE());
    options.iconStyle = itemStyle;

    MenuBuilder builder (services.provider, builderStyle);
    auto icon = builder.makeItemIcon (options);
    ASSERT_NE (icon, nullptr);
    // The name carries the placement to the drawing code: "%" because the icon replaces the tick,
    // "!" for the full area, and 36, JUCE's flags for centred both ways (4 + 32).
    EXPECT_EQ (icon->getName(), "%!36");
    ASSERT_EQ (icon->getNumChildComponents(), 8);

    // State i takes its palette, else the one its fallback (0, 0, 0, 1, 0, 1, 2, 1) names.
    const juce::uint32 expected[7] = { 0xff000001, 0xff000001, 0xff000003, 0xff000001, 0xff000005, 0xff000001, 0xff000005 };
    // Fallbacks can chain: state 3 names state 1, which has no palette either and names state 0,
    // so it ends up with 0xff000001. State 2 has its own palette and does not look further.
    for (int i = 0; i < 7; ++i)
    {
        auto* svg = dynamic_cast<Svg*> (icon->getChildComponent (i));
        ASSERT_NE (svg, nullptr) << i;
        EXPECT_EQ (svg->getPalette().at (0), juce::Colour (expected[i])) << i;
        EXPECT_EQ (svg->getName(), "%!36");
    }
    // The state without a picture holds a plain image drawable as a placeholder.
    EXPECT_NE (dynamic_cast<juce::DrawableImage*> (icon->getChildComponent (7)), nullptr);

    // The item reserves the icon's width.
    builder.addItem ("Tick", 1, options, true, true);
    // The menu is kept in a local because the iterator walks it by reference.
    auto menu = builder.build();
    juce::PopupMenu::MenuItemIterator it (menu);
    ASSERT_TRUE (it.next()); // top spacer
    ASSERT_TRUE (it.next());
    // Only the form "#{number}Tick" is checked, as the number depends on the icon's measured
    // width.
    EXPECT_TRUE (it.getItem().text.startsWith ("#{"));
    EXPECT_TRUE (it.getItem().text.endsWith ("}Tick"));
    EXPECT_NE (it.getItem().image, nullptr);
    EXPECT_EQ (MenuBuilder::stripMarks (services.provider, it.getItem().text), "Tick");
}
