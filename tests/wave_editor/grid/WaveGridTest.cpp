/*
 * Paints the grid element into an image and reads pixels back, and checks the repaint hook it
 * shares with its util. The element fills that hook while it lives and empties it when destroyed,
 * so a later settings change reaches the util without touching a dead component.
 */
#include "wave_editor/WaveEditorRig.h"

#include "wave_editor/grid/WaveGrid.h"

namespace
{
// Declared in order of dependence: the settings need the provider, the grid needs the settings,
// and destruction runs the other way.
struct ElementRig
{
    UiTestServices services;
    WaveSettingsState settings { services.provider };
    WaveGridUtil grid { settings };
};

// Each comparison adds 0 or 1, so the result is the number of matching pixels in the row.
int countColumnsOf (const juce::Image& image, int row, juce::Colour colour)
{
    int count = 0;
    for (int x = 0; x < image.getWidth(); ++x)
        count += image.getPixelAt (x, row) == colour;
    return count;
}
} // namespace

TEST (WaveGrid, drawsItsLinesInTheStyledColoursAndLetsClicksThrough)
{
    ElementRig rig;
    // Opaque, distinct colours leave the top line's exact value in each pixel, with no blending.
    const juce::Colour narrow (0xffff0000u), medium (0xff00ff00u), wide (0xff0000ffu);
    WaveGrid element (rig.services.provider,
                      rig.services.style ({ AttributeList::fromEntries ({ { WaveGridAttributes::NARROW, narrow },
                                                                            { WaveGridAttributes::MEDIUM, medium },
                                                                            { WaveGridAttributes::WIDE_VERTICAL, wide },
                                                                            { WaveGridAttributes::WIDE_HORIZONTAL, wide } }) }),
                      rig.grid);
    element.setSize (129, 65);
    // Both start true, so a false afterwards must come from the call.
    bool self = true, children = true;
    element.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);

    juce::Image image (juce::Image::ARGB, 129, 65, true);
    {
        juce::Graphics g (image);
        element.paintEntireComponent (g, true);
    }

    // Row 10 crosses only columns: 4 wide ones, 12 more medium ones and 48
    // more narrow ones, painted over each other coarsest last (the last
    // column of each level lies on the right edge, outside the image).
    EXPECT_EQ (countColumnsOf (image, 10, wide), 4);
    EXPECT_EQ (countColumnsOf (image, 10, medium), 12);
    EXPECT_EQ (countColumnsOf (image, 10, narrow), 48);
}

TEST (WaveGrid, registersWithItsUtilAndLeavesItWhenDestroyed)
{
    ElementRig rig;
    {
        WaveGrid element (rig.services.provider, StyleWrapper(), rig.grid);
        EXPECT_TRUE (rig.grid.repaintGrid);
        rig.settings.showTripletGrid.getSimpleModifier().set (true, {}); // repaints a live element
        EXPECT_EQ (rig.grid.getCells(), 48);
    }
    EXPECT_FALSE (rig.grid.repaintGrid);
    // The util must still follow the setting with no hook to call.
    rig.settings.showTripletGrid.getSimpleModifier().set (false, {});
    EXPECT_EQ (rig.grid.getCells(), 64);
}

TEST (WaveGrid, aClearedPaintHookPaintsNothing)
{
    ElementRig rig;
    WaveGrid element (rig.services.provider, StyleWrapper(), rig.grid);
    element.setSize (40, 40);
    element.paintHook = nullptr;

    juce::Image image (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (image);
        element.paintEntireComponent (g, true);
    }
    // The image was created cleared, so 40 transparent pixels across its whole width mean nothing
    // was drawn.
    EXPECT_EQ (countColumnsOf (image, 20, juce::Colours::transparentBlack), 40);
}
