/*
 * Turns the grid divisions into one-pixel rectangles and fills them in list order. Finer vertical
 * divisions come before coarser ones, so where lines coincide the translucent default colours add
 * up and the coarse line looks stronger. The note grid replaces the plain level rows with note
 * rows.
 */
#include "wave_editor/grid/WaveGridPainter.h"

#include "wave_editor/grid/WaveGridUtil.h"

namespace
{
struct Lines
{
    int w, h;
    WaveGridPainter::Margins m;
    std::vector<WaveGridPainter::Band>& out;

    void vertical (int n, juce::Colour colour) const
    {
        if (n < 0 || m.top >= h - m.bottom)
            return;

        for (int k = 0; k <= n; ++k)
        {
            // Multiplying before dividing spreads the rounding: w = 101 without margins and n = 4
            // gives x = 0, 25, 50, 75 and 101. For n = 0 there is one line at the left margin and
            // no division by zero.
            const int x = n == 0 ? m.left : (int) (m.left + (long long) k * (w - m.right - m.left) / n);
            out.push_back ({ { x, m.top, 1, h - m.bottom - m.top }, colour });
        }
    }

    void horizontal (int n, juce::Colour colour) const
    {
        if (n < 0 || w - m.right + 1 <= m.left)
            return;

        for (int k = 0; k <= n; ++k)
        {
            // The - 1 keeps the last row inside the height: h = 101 without margins and n = 4
            // gives y = 0, 25, 50, 75 and 100.
            const int y = n == 0 ? m.top : (int) (m.top + (long long) k * (h - m.bottom - m.top - 1) / n);
            // The extra pixel of width lets the row reach the last vertical line, which lies at w
            // - m.right.
            out.push_back ({ { m.left, y, w - m.right + 1 - m.left, 1 }, colour });
        }
    }

    void row (int y, juce::Colour colour) const
    {
        out.push_back ({ { m.left, y, w - m.right + 1 - m.left, 1 }, colour });
    }
};
} // namespace

std::vector<WaveGridPainter::Band> WaveGridPainter::bands (int width, int height, Margins margins, const WaveGridUtil& grid,
                                                           const Colours& colours)
{
    std::vector<Band> out;
    const Lines lines { width, height, margins, out };
    const bool notes = grid.showsNoteGrid();
    const int innerHeight = height - margins.bottom - margins.top - 1;

    lines.vertical (grid.hf1 * grid.hf2 * grid.hf3, colours.narrow);
    if (! notes)
        lines.horizontal (grid.vf1 * grid.vf2 * grid.vf3, colours.narrow);

    lines.vertical (grid.hf1 * grid.hf2, colours.medium);
    if (! notes)
        lines.horizontal (grid.vf1 * grid.vf2, colours.medium);

    if (! notes && ! colours.center.isTransparent())
        lines.row ((int) (innerHeight * 0.5 + margins.top), colours.center);

    lines.vertical (grid.hf1, colours.wideVertical);

    if (! notes)
        lines.horizontal (4, colours.wideHorizontal);

    if (! colours.perfectFifth.isTransparent())
    {
        const int rows = notes ? WaveGridUtil::noteRows : grid.getPlainRows();

        if (rows > 4)
        {
            const double rowHeight = (double) innerHeight / rows;

            for (int k = 0; k < (rows + 7) / 12; ++k)
                lines.row ((int) (margins.top + 5 * rowHeight + k * 12 * rowHeight), colours.perfectFifth);
        }
    }

    if (notes)
    {
        lines.horizontal (WaveGridUtil::noteRows, colours.noteLines);
        lines.horizontal (8, colours.noteLines);
    }

    return out;
}

void WaveGridPainter::paint (juce::Graphics& g, int width, int height, Margins margins, const WaveGridUtil& grid, const Colours& colours)
{
    for (const auto& band : bands (width, height, margins, grid, colours))
    {
        g.setColour (band.colour);
        g.fillRect (band.area);
    }
}
