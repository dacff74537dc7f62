/*
 * Checks the files built into the program, first as raw records and then as parsed pictures. Both
 * tests walk the same list of picture names, so adding or removing a picture means changing that
 * list and the expected total together. Lookup comes in two forms: find answers null for an
 * unknown name, while get returns a reference to the same record.
 */
#include "ui/pictures/EmbeddedFile.h"
#include "ui/pictures/UiCache.h"

#include <gtest/gtest.h>

namespace
{
const char* const pictureNames[] = {
    "arrow_left.1a.svg", "arrow_left_filled.1a.svg", "arrow_right.1a.svg", "arrow_right_filled.1a.svg",
    "background.svg", "band_slider_knob.8a.svg", "brand_logo.1a.svg", "button_main_menu.svg",
    "button_reset.1a.svg", "button_solo.1a.svg", "help.1a.svg", "help.svg", "knob_back.8a.svg",
    "knob_top.8a.svg", "load_file.1a.svg", "logo.8a.svg", "loop_button.1a.svg",
    "main_menu_update_marker.svg", "menu_down.1a.svg", "menu_tick.svg", "menu_up.1a.svg", "sub_menu_caret.svg",
};
} // namespace

TEST (EmbeddedFiles, carryTheTwentyFourBuiltInFiles)
{
    // The 22 pictures listed above, plus VstBank.fxb and texts.txt.
    EXPECT_EQ (EmbeddedFiles::all().size(), 24u);
    for (auto* name : pictureNames)
    {
        auto* file = EmbeddedFiles::find (name);
        ASSERT_NE (file, nullptr) << name;
        EXPECT_GT (file->size, 0) << name;
        EXPECT_EQ (&EmbeddedFiles::get (name), file) << name; // one record, one address
    }

    auto* bank = EmbeddedFiles::find ("VstBank.fxb");
    ASSERT_NE (bank, nullptr);
    // Must hold before the next line, which reads four bytes from the record.
    ASSERT_GE (bank->size, 4);
    // The length is passed explicitly, so the read does not depend on a terminating null in binary
    // data.
    EXPECT_EQ (juce::String (bank->data, 4), "CcnK");

    // The catalogue record exists even while the program carries no catalogue.
    auto* texts = EmbeddedFiles::find ("texts.txt");
    ASSERT_NE (texts, nullptr);
    // An empty catalogue shows as size 0, not as a null pointer.
    EXPECT_NE (texts->data, nullptr);
    EXPECT_GE (texts->size, 0);

    EXPECT_EQ (EmbeddedFiles::find ("nothing.svg"), nullptr);
}

TEST (EmbeddedFiles, everyPictureParsesIntoADrawableWithArea)
{
    UiCache cache;
    for (auto* name : pictureNames)
    {
        const auto& entry = cache.getDrawable (EmbeddedFiles::get (name));
        ASSERT_NE (entry.drawable, nullptr) << name;
        // A parsed but empty document would still give a drawable, so children and area are
        // checked too.
        EXPECT_GT (entry.drawable->getNumChildComponents(), 0) << name;
        EXPECT_FALSE (entry.bounds.isEmpty()) << name;
    }

    EXPECT_TRUE (cache.getDrawable (EmbeddedFiles::get ("background.svg")).opaque);
    EXPECT_EQ (cache.getDrawable (EmbeddedFiles::get ("background.svg")).bounds, juce::Rectangle<int> (0, 0, 1208, 616));
    EXPECT_FALSE (cache.getDrawable (EmbeddedFiles::get ("help.svg")).opaque);
    EXPECT_EQ (cache.getDrawable (EmbeddedFiles::get ("help.1a.svg")).title, "Help");

    // The knob parts turn about their centre: both fill the same square.
    EXPECT_EQ (cache.getDrawable (EmbeddedFiles::get ("knob_back.8a.svg")).bounds, juce::Rectangle<int> (0, 0, 180, 180));
    EXPECT_EQ (cache.getDrawable (EmbeddedFiles::get ("knob_top.8a.svg")).bounds, juce::Rectangle<int> (0, 0, 180, 180));
}
