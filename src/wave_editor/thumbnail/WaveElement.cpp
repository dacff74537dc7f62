/*
 * Draws one cycle of a wave as a stroked line. buildCurvePath extends the wave's points past both
 * ends of the cycle, renders them into a table of 8192 levels and scales those into a path. paint
 * only strokes the stored path, so buildCurvePath has to run again when the wave, the size or the
 * border style changes.
 */
#include "wave_editor/thumbnail/WaveElement.h"

#include "plugin_state/render/WaveSpline.h"
#include "plugin_state/wave/WaveStateModel.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int cycle = 8192;
// The entries the points may take, leaving room for the periodic extension.
constexpr int pointEntries = WaveControlPoints::capacity - WaveControlPoints::wrapEntries;

void setEntry (WaveControlPoints& list, int k, int x, float y)
{
    list.x[(size_t) k] = x;
    list.y[(size_t) k] = y;
}
} // namespace

WaveElement::WaveElement (const ServiceProvider& provider) : ControlElement (provider) {}

WaveElement::~WaveElement() = default;

const ElementKind& WaveElement::kind() const
{
    static const ElementKind merged = WaveElementAttributes::kind().withAttributesOf (Configurable::baseKind());
    return merged;
}

void WaveElement::buildControlList (WaveControlPoints& list, const WaveStateModel& wave)
{
    int n = 0;
    const auto& points = wave.getPoints();

    // A point is entered factor times in a row; entries past pointEntries are dropped so that the
    // periodic copies still fit.
    for (const auto& point : points)
        for (int k = 0; k < point->factor && n < pointEntries; ++k)
            setEntry (list, n++, point->x, point->y);

    list.count = n;

    // A lone point becomes six entries at its own level, replacing however many its factor
    // produced; a factor of 0 leaves the list empty.
    if (points.size() == 1 && n >= 1)
    {
        const auto& only = *points.front();
        const int xs[6] = { only.x, 0, 0, cycle, cycle, cycle };
        for (int k = 0; k < 6; ++k)
            setEntry (list, k, xs[k], only.y);
        list.count = 6;
    }
    else if (n == 2)
    {
        const int xa = list.x[0], xb = list.x[1];
        const float ya = list.y[0], yb = list.y[1];
        // The two entries alternate at shifts of whole cycles: xa = 1000 and xb = 5000 give
        // -11384, -7192, -3192, 1000, 5000, 9192, 13192, 17384.
        const int xs[8] = { xb - 2 * cycle, xa - cycle, xb - cycle, xa, xb, xa + cycle, xb + cycle, xa + 2 * cycle };
        for (int k = 0; k < 8; ++k)
            setEntry (list, k, xs[k], k % 2 == 0 ? yb : ya);
        list.count = 8;
    }
    else if (n >= 3)
    {
        // Runs from the back so that no entry is overwritten before it has been moved.
        for (int k = n - 1; k >= 0; --k)
            setEntry (list, k + 3, list.x[(size_t) k], list.y[(size_t) k]);

        // With n = 4 the points now sit at 3 to 6: entries 4 to 6 are copied to 0 to 2 one cycle
        // earlier, and 3 to 5 to 7 to 9 one cycle later.
        for (int k = 0; k < 3; ++k)
        {
            setEntry (list, k, list.x[(size_t) (n + k)] - cycle, list.y[(size_t) (n + k)]);
            setEntry (list, n + 3 + k, list.x[(size_t) (3 + k)] + cycle, list.y[(size_t) (3 + k)]);
        }

        list.count = n + WaveControlPoints::wrapEntries;
    }
}

void WaveElement::buildCurvePath (const WaveStateModel* wave)
{
    path.clear();

    if (wave == nullptr)
    {
        repaint();
        return;
    }

    WaveControlPoints list;
    buildControlList (list, *wave);
    std::vector<float> table ((size_t) cycle, 0.0f);
    WaveSpline::renderTable (list, table.data(), cycle);

    const auto* bordersValue = selectedStyle().find (BORDERS);
    const auto borders = bordersValue != nullptr ? *bordersValue : juce::BorderSize<float>();
    const auto* baseValue = selectedStyle().find (BASE_BORDER);
    const float base = baseValue != nullptr ? *baseValue : 2.0f;

    // In a 200 by 100 element with no borders and a base of 2, the plot is 196 wide from x = 2,
    // and levels 1 and -1 land at y = 2 and y = 98.
    const float plotWidth = std::max (0.0f, (float) getWidth() - 2.0f * base) - (borders.getLeft() + borders.getRight());
    const float halfHeight = (std::max (0.0f, (float) getHeight() - 2.0f * base) - (borders.getTop() + borders.getBottom())) / 2.0f;
    const float centreY = borders.getTop() + base + halfHeight;
    const float leftX = borders.getLeft() + base;

    path.preallocateSpace (3 * (cycle + 1));
    path.startNewSubPath (leftX, centreY - halfHeight * table[0]);
    for (int i = 0; i < cycle; ++i)
        path.lineTo (leftX + plotWidth * (float) i / (float) cycle, centreY - halfHeight * table[(size_t) i]);

    repaint();
}

juce::Colour WaveElement::lineColour() const
{
    static const ColourStateValues colours { NORMAL, OVER, DOWN, ON, ON_OVER, ON_DOWN, DISABLED };
    return stateValue (colours);
}

float WaveElement::lineThickness() const
{
    // Same state order as in lineColour; only the three on states use THICKNESS_ON.
    static const FloatStateValues thickness { THICKNESS, THICKNESS, THICKNESS, THICKNESS_ON, THICKNESS_ON, THICKNESS_ON, THICKNESS };
    return stateValue (thickness);
}

void WaveElement::paint (juce::Graphics& g)
{
    if (path.isEmpty())
        return;

    g.setColour (lineColour());
    g.strokePath (path, juce::PathStrokeType (lineThickness(), juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
