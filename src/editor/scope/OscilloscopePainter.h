#pragma once

#include "audio/scope/ScopeColumnBuffer.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <utility>
#include <vector>

// Draws one oscilloscope layer's captured columns into a graphics context:
// as a filled waveform (one channel, both split into the top and bottom
// half, or both overlaid), as a peak envelope in linear or decibel scale, or
// as a line that fades a little with every paint. The view owns one and
// calls it for each active layer; it keeps its column copies between paints
// so that painting allocates only when the width grows. Message thread; the
// columns are read without a lock while the audio thread writes them, and a
// column torn between two captures is put right by the next repaint.
class OscilloscopePainter
{
public:
    // The view's settings, from its style.
    struct View
    {
        int viewMode = 0;                   // 0 split, 1 overlaid, 2 dynamics
        bool drawLeft = true, drawRight = true;
        bool looped = true;                 // false: scrolling, the newest column at the right
        std::optional<bool> dynamics;       // present: envelope; true: in decibels
        float scale = 1.0f;                 // level factor
    };

    // One layer's settings.
    struct Layer
    {
        juce::Colour colour, clippingColour, thresholdColour;
        bool drawLineWhenClear = false, drawClipping = false;
        bool curve = false;                 // a fading line instead of a filled waveform
        bool thresholdLine = false;
        float threshold = 0.0f;
    };

    void paintLayer (juce::Graphics& g, int width, int height, const View& view, const Layer& layer,
                     ScopeColumnBuffer& buffer);

    // (6 log2 (max (m, 1e-12)) + 60) / 60: 0 dB gives 1, -60 dB 0.
    static float decibelLevel (float magnitude) noexcept;

private:
    using Columns = std::vector<std::pair<float, float>>;

    int firstColumn (const View& view, const ScopeColumnBuffer& buffer) const;
    void copyColumns (const View& view, const ScopeColumnBuffer& buffer, int channel, Columns& into) const;
    void paintWaveform (juce::Graphics& g, int width, float centre, float halfHeight, const Columns& columns,
                        juce::Colour colour, const View& view, const Layer& layer, const ScopeColumnBuffer& buffer) const;
    void paintDynamics (juce::Graphics& g, int width, int height, const View& view, const Layer& layer,
                        const ScopeColumnBuffer& buffer, bool decibels) const;
    void paintCurve (juce::Graphics& g, int width, float centre, float halfHeight, const View& view,
                     const Layer& layer, ScopeColumnBuffer& buffer) const;

    Columns left, right;
};
