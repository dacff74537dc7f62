/*
 * Builds the grid's list of coloured bands without painting and checks it by colour and direction.
 * A rig turns the note grid setting on or off, builds a grid util from it and asks the painter for
 * the bands of a given size. Bands are told apart by colour alone, so two levels sharing a colour
 * are counted together.
 */
#include "wave_editor/WaveEditorRig.h"

#include "wave_editor/grid/WaveGridPainter.h"

namespace
{
struct Count
{
    int vertical = 0, horizontal = 0;
};

// A band one pixel wide counts as vertical unless it is also one pixel high; a 1 x 1 band falls to
// the horizontal count.
Count countOf (const std::vector<WaveGridPainter::Band>& bands, juce::Colour colour)
{
    Count count;
    for (const auto& band : bands)
        if (band.colour == colour)
            (band.area.getWidth() == 1 && band.area.getHeight() != 1 ? count.vertical : count.horizontal)++;
    return count;
}

struct GridRig
{
    ServiceProvider provider;
    WaveSettingsState settings { provider };
    std::unique_ptr<WaveGridUtil> grid;
    WaveGridPainter::Colours colours;

    explicit GridRig (bool notes = false)
    {
        settings.showNoteGrid.getSimpleModifier().set (notes, {});
        // Built after the setting is made, so the util starts with the chosen kind of rows.
        grid = std::make_unique<WaveGridUtil> (settings);
    }

    std::vector<WaveGridPainter::Band> bands (int width, int height, WaveGridPainter::Margins margins = {}) const
    {
        return WaveGridPainter::bands (width, height, margins, *grid, colours);
    }
};
} // namespace

TEST (WaveGridPainter, thePlainGridDrawsItsThreeLevelsOfLines)
{
    GridRig rig;
    const auto& colours = rig.colours;
    const auto bands = rig.bands (381, 179);

    // narrow: 65 columns and 17 rows; medium: 17 and 5; wide: 5 columns and
    // 5 rows (the wide colours are the same value).
    EXPECT_EQ (countOf (bands, colours.narrow).vertical, 65);
    EXPECT_EQ (countOf (bands, colours.narrow).horizontal, 17);
    EXPECT_EQ (countOf (bands, colours.medium).vertical, 17);
    EXPECT_EQ (countOf (bands, colours.medium).horizontal, 5);
    EXPECT_EQ (countOf (bands, colours.wideVertical).vertical, 5);
    EXPECT_EQ (countOf (bands, colours.wideHorizontal).horizontal, 5);

    // The last column sits on the right edge of the area, the last row one
    // pixel above the bottom.
    EXPECT_EQ (bands[64].area, juce::Rectangle<int> (381, 0, 1, 179));
    EXPECT_EQ (bands[65 + 16].area, juce::Rectangle<int> (0, 178, 382, 1));
}

TEST (WaveGridPainter, theNoteGridReplacesTheRowsByNoteLinesAndFifths)
{
    GridRig rig (true);
    // A colour of its own lets countOf separate the fifths from the note lines.
    rig.colours.perfectFifth = juce::Colour (0xff102030u);
    const auto& colours = rig.colours;
    const auto bands = rig.bands (381, 179);

    EXPECT_EQ (countOf (bands, colours.narrow).horizontal, 0);
    EXPECT_EQ (countOf (bands, colours.medium).horizontal, 0);
    EXPECT_EQ (countOf (bands, colours.noteLines).horizontal, 25 + 9);
    EXPECT_EQ (countOf (bands, colours.perfectFifth).horizontal, 2);
    EXPECT_EQ (countOf (bands, colours.narrow).vertical, 65);
}

TEST (WaveGridPainter, aGridNarrowerThanItsMarginsDrawsNoRows)
{
    GridRig rig;
    const auto bands = rig.bands (10, 100, { 0, 6, 0, 6 });

    for (const auto& band : bands)
        EXPECT_EQ (band.area.getWidth(), 1);
    // The loop above would also pass on an empty list, so this proves that columns were drawn.
    EXPECT_FALSE (bands.empty());
}
