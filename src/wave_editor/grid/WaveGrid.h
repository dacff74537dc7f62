#pragma once

#include "ui/components/ConfigurableElement.h"
#include "ui/style/ElementAttributes.h"
#include "wave_editor/grid/WaveGridPainter.h"

#include <functional>

class StyleWrapper;
class WaveGridUtil;

// Draws the grid divisions of a wave control as lines behind its curve
// ("WaveGrid"). The wave control creates it as its first child and keeps its
// top and bottom margins 0 and its left and right ones equal to its own. It
// takes no clicks, is buffered like the control, and registers itself with
// its WaveGridUtil, which repaints it when the divisions change. Message
// thread.
class WaveGrid : public ConfigurableElement, public WaveGridAttributes
{
public:
    using PaintHook = std::function<void (WaveGrid*, juce::Graphics&)>;

    WaveGrid (const ServiceProvider& provider, const StyleWrapper& style, WaveGridUtil& grid);
    ~WaveGrid() override;

    const ElementKind& kind() const override;
    void restyle() override { repaint(); }

    // Calls the paint hook when it is set.
    void paint (juce::Graphics& g) override;
    void paintGrid (juce::Graphics& g);

    // The colours of the selected style, each with its default.
    WaveGridPainter::Colours colours() const;

    // The process-wide hook every grid starts with: it calls paintGrid.
    static const PaintHook& standardPaintHook();

    PaintHook paintHook;
    WaveGridPainter::Margins margins;

private:
    WaveGridUtil& grid;
};
