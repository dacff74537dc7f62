/*
 * Draws the grid through a replaceable hook: paint calls the hook, the standard one calls
 * paintGrid, and that hands the current size, margins, divisions and style colours to
 * WaveGridPainter. The constructor also puts a repaint callback into the WaveGridUtil and the
 * destructor takes it out again, so the util has to outlive this element.
 */
#include "wave_editor/grid/WaveGrid.h"

#include "ui/services/BufferedImageHandler.h"
#include "ui/style/StyleWrapper.h"
#include "wave_editor/grid/WaveGridUtil.h"

WaveGrid::WaveGrid (const ServiceProvider& provider, const StyleWrapper& style, WaveGridUtil& gridToDraw)
    : ConfigurableElement (provider), paintHook (standardPaintHook()), grid (gridToDraw)
{
    setInterceptsMouseClicks (false, false);

    if (auto* buffering = provider.getService<BufferedImageHandler> (ServiceDomain::editor))
        buffering->registerComponent (*this);

    const SafePointer<WaveGrid> self (this);
    // The callback checks a SafePointer, so a call that comes after the component has gone does
    // nothing.
    grid.repaintGrid = [self]
    {
        if (self != nullptr)
            self->repaint();
    };

    configure (style);
}

WaveGrid::~WaveGrid()
{
    grid.repaintGrid = nullptr;
}

const ElementKind& WaveGrid::kind() const
{
    static const ElementKind merged = WaveGridAttributes::kind().withAttributesOf (Configurable::baseKind());
    return merged;
}

const WaveGrid::PaintHook& WaveGrid::standardPaintHook()
{
    static const PaintHook hook = [] (WaveGrid* element, juce::Graphics& g) { element->paintGrid (g); };
    return hook;
}

void WaveGrid::paint (juce::Graphics& g)
{
    // An empty hook draws nothing; there is no fallback to paintGrid.
    if (paintHook)
        paintHook (this, g);
}

WaveGridPainter::Colours WaveGrid::colours() const
{
    const auto& style = selectedStyle();
    WaveGridPainter::Colours result;
    const auto read = [&style] (const ColourAttribute& attribute, juce::Colour& target)
    {
        // A colour the style doesn't set keeps the painter's default.
        if (const auto* value = style.find (attribute))
            target = *value;
    };

    read (NARROW, result.narrow);
    read (MEDIUM, result.medium);
    read (WIDE_VERTICAL, result.wideVertical);
    read (WIDE_HORIZONTAL, result.wideHorizontal);
    read (NOTE_LINES, result.noteLines);
    read (PERFECT_FIFTH, result.perfectFifth);
    read (CENTER, result.center);
    return result;
}

void WaveGrid::paintGrid (juce::Graphics& g)
{
    WaveGridPainter::paint (g, getWidth(), getHeight(), margins, grid, colours());
}
