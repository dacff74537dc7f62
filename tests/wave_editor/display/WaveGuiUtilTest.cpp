/*
 * Checks the helper that converts between wave values and pixels of a control, and that also
 * serves as the way to the mouse pointer, the held keys and the hint texts. The control is a bare
 * component of 381 x 179, so the expected pixels follow from its size and the margins alone. Mouse
 * and keys come from test services that record moves and let a test set the key state.
 */
#include "wave_editor/WaveEditorRig.h"

#include "editor/text/Texts.h"

namespace
{
struct GuiRig
{
    UiTestServices services;
    IndexedWaveStateModel wave;
    juce::Component control;
    std::unique_ptr<WaveGuiUtil> gui;

    GuiRig()
    {
        control.setSize (381, 179);
        // The first group of four is the margins and the second the mouse insets, both ordered
        // top, left, bottom, right; they are independent of each other.
        gui = std::make_unique<WaveGuiUtil> (WaveGuiUtil::Setup { services.provider, wave, control, nullptr, { 11, 0, 11, 0 }, { 2, 3, 4, 5 }, {} });
    }
};
} // namespace

TEST (WaveGuiUtil, wavePositionsAndLevelsMapOntoTheCurveArea)
{
    GuiRig rig;
    auto& gui = *rig.gui;
    ASSERT_EQ (gui.getAreaWidth(), 381);
    // The height is 179 less two margins of 11. Level 1 is therefore on row 11 and level -1 on row
    // 168.
    ASSERT_EQ (gui.getAreaHeight(), 157);

    EXPECT_EQ (gui.pointToPixel ({ 0, 1.0f, 1 }), juce::Point<int> (0, 11));
    EXPECT_EQ (gui.pointToPixel ({ 8192, -1.0f, 1 }), juce::Point<int> (381, 168));
    EXPECT_EQ (gui.pointToPixel ({ 4096, 0.0f, 1 }), juce::Point<int> (191, 90)); // 190.5 and 89.5 round up

    EXPECT_FLOAT_EQ (gui.pixelToValueY (0), 1.0f);     // above the area
    EXPECT_FLOAT_EQ (gui.pixelToValueY (178), -1.0f);  // below it
    EXPECT_FLOAT_EQ (gui.pixelToValueY (11), 1.0f);
    EXPECT_EQ (gui.pixelToValueX (-5), 0);
    EXPECT_EQ (gui.pixelToValueX (400), 8192);
    // Integer division cuts the fraction: 819200 / 381 gives 2150.
    EXPECT_EQ (gui.pixelToValueX (100), (100 * 8192) / 381);
}

// The editor's wave area (381 x 179) with the margins the editor sets
// (8, 0, 8, 0): a curve area of 381 x 163.
TEST (WaveGuiUtil, theEditorsWaveAreaCornersAndCentre)
{
    GuiRig rig;
    auto& gui = *rig.gui;
    // Margins may change after construction; the next conversion uses them.
    gui.margins = { 8, 0, 8, 0 };
    ASSERT_EQ (gui.getAreaWidth(), 381);
    ASSERT_EQ (gui.getAreaHeight(), 163);

    struct Case
    {
        WavePoint point;
        juce::Point<int> pixel;
    };
    const Case cases[] = {
        { { 0, 1.0f, 1 }, { 0, 8 } },        { { 8192, 1.0f, 1 }, { 381, 8 } },   { { 0, -1.0f, 1 }, { 0, 171 } },
        { { 8192, -1.0f, 1 }, { 381, 171 } }, { { 4096, 0.0f, 1 }, { 191, 90 } }, // 190.5 and 89.5 round up
        { { 2048, 0.5f, 1 }, { 95, 49 } },    // 95.25 and 48.75
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.point.x) + " " + juce::String (c.point.y));
        EXPECT_EQ (gui.pointToPixel (c.point), c.pixel);
        EXPECT_EQ (gui.positionToPixelX (c.point.x), c.pixel.x);
    }

    struct Row
    {
        int py;
        float level;
    };
    // Rows outside the area are clamped to the end levels. Row 49 is 41 rows below the top of a
    // half height of 81.5, which gives about 0.497: level 0.5 maps to this row but does not come
    // back exactly, because pixels are whole.
    const Row rows[] = { { -20, 1.0f }, { 8, 1.0f }, { 49, 1.0f - 41.0f / 81.5f }, { 171, -1.0f }, { 400, -1.0f } };
    for (const auto& r : rows)
        EXPECT_FLOAT_EQ (gui.pixelToValueY (r.py), r.level) << r.py;

    EXPECT_EQ (gui.pixelToValueX (0), 0);
    EXPECT_EQ (gui.pixelToValueX (381), 8192);
    EXPECT_EQ (gui.pixelToValueX (190), (190 * 8192) / 381);
}

TEST (WaveGuiUtil, aControlSmallerThanItsMarginsStillHasAOnePixelArea)
{
    GuiRig rig;
    // The margins alone need 22 rows, so the plain difference would be negative; the minimum of 1
    // keeps the conversions from dividing by zero.
    rig.control.setSize (0, 10);
    EXPECT_EQ (rig.gui->getAreaWidth(), 1);
    EXPECT_EQ (rig.gui->getAreaHeight(), 1);
    EXPECT_FLOAT_EQ (rig.gui->pixelToValueY (500), -1.0f);
}

TEST (WaveGuiUtil, theMouseInsetsBoundWhereTheMouseCounts)
{
    GuiRig rig; // insets top 2, left 3, bottom 4, right 5
    EXPECT_TRUE (rig.gui->isInsideInsets ({ 3, 2 }));
    EXPECT_FALSE (rig.gui->isInsideInsets ({ 2, 2 }));
    EXPECT_FALSE (rig.gui->isInsideInsets ({ 3, 1 }));
    // 375 and 174 are the last column and row inside, as 381 - 5 and 179 - 4 are already outside.
    EXPECT_TRUE (rig.gui->isInsideInsets ({ 375, 174 }));
    EXPECT_FALSE (rig.gui->isInsideInsets ({ 376, 174 }));
    EXPECT_FALSE (rig.gui->isInsideInsets ({ 375, 175 }));
}

TEST (WaveGuiUtil, thePointerGoesThroughTheEditorsMouse)
{
    GuiRig rig;
    auto& mouse = *rig.services.mouse;

    rig.gui->moveMouseTo ({ 20, 30 });
    ASSERT_EQ (mouse.moves.size(), 1u);
    EXPECT_EQ (mouse.moves[0], juce::Point<float> (20.0f, 30.0f));
    EXPECT_EQ (rig.gui->getPointerPosition(), juce::Point<int> (20, 30));

    mouse.cursorHidden = true;
    rig.gui->showNormalCursor();
    EXPECT_FALSE (mouse.cursorHidden);

    mouse.keys.shift = true;
    mouse.keys.alt = true;
    EXPECT_TRUE (rig.gui->getHeldModifiers().isShiftDown());
    EXPECT_TRUE (rig.gui->getHeldModifiers().isAltDown());
    EXPECT_FALSE (rig.gui->getHeldModifiers().isCtrlDown());
}

TEST (WaveGuiUtil, hintsAreCatalogueTexts)
{
    auto& catalogue = Texts::getInstance();
    // The catalogue is one shared instance, so it is loaded only if nothing in this process has
    // done so yet.
    if (! catalogue.isLoaded())
        catalogue.setSource ({ TextSource::BuiltIn, {} }, false);

    GuiRig rig;
    EXPECT_EQ (rig.gui->formatText ("waveTooManyPoints", { { "maxPoints", "10" } }),
               catalogue.waveTooManyPoints.format ({ { "maxPoints", "10" } }));
    // The comparison above would also hold if both sides left the placeholder unfilled; this shows
    // that the number is really inserted.
    EXPECT_TRUE (rig.gui->formatText ("waveTooManyPoints", { { "maxPoints", "10" } }).contains ("10"));
    // An unknown key comes back as its own text, not as an empty hint.
    EXPECT_EQ (rig.gui->formatText ("noSuchText"), "noSuchText");
}
