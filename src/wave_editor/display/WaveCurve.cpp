/*
 * Turns a wave's points into stroked outlines and fills them when painting. A wave change only
 * sets a flag; the next timer tick clears it and rebuilds, while a resize or a direct call
 * rebuilds at once and leaves the flag as it was. A rebuild evaluates the spline per pixel column,
 * stores the outlines in element coordinates and asks for a repaint. Painting reads only these
 * stored paths, so a colour change needs no rebuild.
 */
#include "wave_editor/display/WaveCurve.h"

#include "plugin_state/render/WaveSpline.h"
#include "plugin_state/wave/WaveStateModel.h"

WaveCurve::WaveCurve (const ServiceProvider& provider, int id, WaveStateModel& waveToDraw, const NextWaveYProvider* nextWaveYProvider)
    : ConfigurableElement (provider), TimerSlave (provider), wave (waveToDraw), nextWaveY (nextWaveYProvider), modelId (id)
{
    setInterceptsMouseClicks (false, false);
    wave.addListener (this);
}

WaveCurve::~WaveCurve()
{
    // The wave is held by reference and must outlive this element.
    wave.removeListener (this);
}

const ElementKind& WaveCurve::kind() const
{
    static const ElementKind merged = WaveCurveAttributes::kind().withAttributesOf (Configurable::baseKind());
    return merged;
}

void WaveCurve::stateChanged (const StateUpdateContext&, StateModel&)
{
    dirty = true;
}

void WaveCurve::timerCallback()
{
    if (! dirty)
        return;

    dirty = false;
    rebuildPath();
}

void WaveCurve::rebuildPath()
{
    ++rebuildCount;
    const int n = getWidth() - margins.left - margins.right;
    const int h = getHeight() - margins.top - margins.bottom;

    // Emptied before the size check, so an element with no room for a curve has no stale outline
    // left to fill.
    columnLine.clear();
    curvePath.clear();
    rightContinuation.clear();
    leftContinuation.clear();

    if (n < 1 || h < 1)
        return;

    const float centre = (float) h * 0.5f + (float) margins.top;
    // Integer halving: with h = 101 and no top margin the centre is 50.5 and the amplitude 50, so
    // levels 1 and -1 land at 0.5 and 100.5.
    const float amplitude = (float) (h / 2);
    const float step = 8192.0f / (float) n;

    // The next wave's start level is not part of this product's spline.
    juce::ignoreUnused (nextWaveY);
    WaveSpline::buildControlPoints (controlPoints, wave.getPoints(), 1);
    const auto y = [this, centre, amplitude] (int position)
    { return centre - WaveSpline::valueAt (controlPoints, position) * amplitude; };

    const bool borders = margins.left + margins.right >= 1;

    auto& polyline = columnLine;
    polyline.startNewSubPath (0.0f, y (0));
    for (int i = 1; i < n; ++i)
        polyline.lineTo ((float) i, y ((int) ((float) i * step)));
    // With side margins the line ends on the cycle's start level, where the right continuation
    // begins; without them it ends on the cycle's last position.
    polyline.lineTo ((float) n, y (borders ? 0 : 8191));

    // The y values already include the top margin, so only x is shifted.
    juce::PathStrokeType (strokeWidth, juce::PathStrokeType::beveled, juce::PathStrokeType::butt)
        .createStrokedPath (curvePath, polyline, juce::AffineTransform::translation ((float) margins.left, 0.0f));

    if (borders)
    {
        const juce::PathStrokeType stroke (strokeWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
        const auto right = (float) (margins.left + n);

        juce::Path next;
        next.startNewSubPath (right, y (0));
        for (int k = 0; k <= margins.right - 2; ++k)
            next.lineTo (right + (float) k, y ((int) ((float) k * step)));
        stroke.createStrokedPath (rightContinuation, next);

        juce::Path previous;
        previous.startNewSubPath ((float) margins.left, y (0));
        // Walks leftwards from the cycle's end: with n = 256 the step is 32, so k = 1 reads
        // position 8160.
        for (int k = 1; k <= margins.left; ++k)
            previous.lineTo ((float) (margins.left - k), y ((int) (8192.0f - (float) k * step)));
        stroke.createStrokedPath (leftContinuation, previous);
    }

    repaint();
}

juce::Colour WaveCurve::colourOf (const ColourAttribute& attribute) const
{
    const auto* colour = selectedStyle().find (attribute);
    return colour != nullptr ? *colour : juce::Colours::transparentBlack;
}

void WaveCurve::paint (juce::Graphics& g)
{
    g.setColour (colourOf (inactiveLook ? WAVE_NO_PHASE_BYPASSED : WAVE_NO_PHASE));
    g.fillPath (curvePath);

    if (margins.left + margins.right > 0)
    {
        g.setColour (colourOf (inactiveLook ? WAVE_IN_BORDER_BYPASSED : WAVE_IN_BORDER));
        g.fillPath (rightContinuation);
        g.fillPath (leftContinuation);
    }
}
