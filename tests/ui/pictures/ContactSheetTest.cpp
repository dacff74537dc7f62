#include "ui/lookandfeel/DmLookAndFeel.h"
#include "ui/font/Fonts.h"
#include "ui/pictures/EmbeddedFile.h"
#include "ui/pictures/UiCache.h"

#include <gtest/gtest.h>

// Renders every built-in picture into one PNG for a person to look at, on
// the editor's dark face and named in the embedded typeface: on the left as
// drawn in the file, at the size the editor shows it (the background
// halved); on the right scaled up and recoloured with marker colours, so
// that the palette marks show: one-colour pictures all in the accent,
// eight-colour pictures index 0 red, 1 green, 2 accent, 3 to 7 blue; files
// without a tag keep their own colours. Written next to the test program as
// pictures.png.
TEST (PictureContactSheet, rendersEveryPictureAtTwoSizes)
{
    ServiceProvider provider;
    provider.fillServiceOwned (ServiceDomain::editor, std::make_unique<UiCache>());
    provider.fillServiceOwned (ServiceDomain::editor, std::make_unique<DmLookAndFeel> (provider));
    auto& cache = *provider.getService<UiCache> (ServiceDomain::editor);

    std::vector<const EmbeddedFile*> pictures;
    for (auto* file : EmbeddedFiles::all())
        if (file->name.endsWithIgnoreCase (".svg"))
            pictures.push_back (file);
    ASSERT_EQ (pictures.size(), 22u);

    constexpr int columns = 4, cellW = 300, cellH = 190, large = 150;
    const auto rows = ((int) pictures.size() + columns - 1) / columns;
    juce::Image sheet (juce::Image::RGB, columns * cellW, rows * cellH, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff141416));

    for (size_t i = 0; i < pictures.size(); ++i)
    {
        const auto& file = *pictures[i];
        const juce::Rectangle<int> cell ((int) (i % columns) * cellW, (int) (i / columns) * cellH, cellW, cellH);
        g.setColour (juce::Colour (0xff2a2a2e));
        g.drawRect (cell);

        auto svg = cache.createSvg (file);
        const auto bounds = cache.getDrawable (file).drawable->getDrawableBounds();
        ASSERT_FALSE (bounds.isEmpty()) << file.name;

        // As shown: 1:1, the background at half size.
        const auto shownScale = file.name == "background.svg" ? 0.5f : 1.0f;
        const auto shownArea = juce::Rectangle<float> ((float) cell.getX() + 8, (float) cell.getY() + 8, 110, 160);
        const auto fitShown = bounds.getWidth() * shownScale > shownArea.getWidth()
                                  ? shownArea.getWidth() / bounds.getWidth()
                                  : shownScale;
        svg->draw (g, 1.0f, juce::AffineTransform::translation (-bounds.getX(), -bounds.getY())
                                .scaled (fitShown)
                                .translated (shownArea.getX(), shownArea.getY()));

        // Large: recoloured with the marker colours, fitted into a square cell, centred.
        auto marked = cache.createSvg (file);
        if (marked->getColourSpace().count() == 1)
            marked->setColour (0, juce::Colour (0xffffe12e));
        else if (marked->getColourSpace().count() == 8)
            for (int index = 0; index < 8; ++index)
                marked->setColour (index, index == 0   ? juce::Colour (0xffe04040)
                                          : index == 1 ? juce::Colour (0xff40c040)
                                          : index == 2 ? juce::Colour (0xffffe12e)
                                                       : juce::Colour (0xff4080ff));
        const auto largeArea = juce::Rectangle<float> ((float) cell.getRight() - large - 10, (float) cell.getY() + 8,
                                                       (float) large, (float) large);
        const auto fitted = largeArea.reduced (6.0f);
        g.setColour (juce::Colour (0xff1c1c1f));
        g.fillRect (largeArea);
        marked->draw (g, 1.0f, juce::RectanglePlacement (juce::RectanglePlacement::centred)
                               .getTransformToFit (bounds, fitted));

        g.setColour (juce::Colour (0xffe0e0e0));
        g.setFont (Fonts::verdana ("Regular", 12.0f));
        g.drawText (file.name + "  " + juce::String (svg->bounds.getWidth()) + " x " + juce::String (svg->bounds.getHeight()),
                    cell.withTrimmedTop (cellH - 22).reduced (8, 0), juce::Justification::centredLeft);
    }

    const auto out = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                         .getParentDirectory()
                         .getChildFile ("pictures.png");
    out.deleteFile();
    juce::FileOutputStream stream (out);
    ASSERT_TRUE (stream.openedOk());
    juce::PNGImageFormat png;
    ASSERT_TRUE (png.writeImageToStream (sheet, stream));
}
