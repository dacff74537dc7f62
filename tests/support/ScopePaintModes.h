#pragma once

#include "audio/scope/ScopeColumnBuffer.h"
#include "editor/scope/OscilloscopePainter.h"

#include <juce_graphics/juce_graphics.h>

#include <utility>
#include <vector>

// Every way the oscilloscope view draws a layer (split, overlaid, linear and
// decibel envelopes, looped and scrolling, filled and as a fading line), and
// one frame of the three layers painted the way the view paints them.
namespace ScopePaintModes
{
using Mode = std::pair<OscilloscopePainter::View, OscilloscopePainter::Layer>;

inline std::vector<Mode> all()
{
    std::vector<Mode> modes;
    for (int viewMode = 0; viewMode < 3; ++viewMode)
        for (int variant = 0; variant < 4; ++variant)
        {
            OscilloscopePainter::View view;
            view.viewMode = viewMode;
            view.looped = (variant & 1) == 0;
            if (viewMode == 2)
                view.dynamics = (variant & 2) != 0;
            OscilloscopePainter::Layer layer;
            layer.colour = juce::Colours::white;
            layer.clippingColour = juce::Colours::red;
            layer.thresholdColour = juce::Colours::yellow;
            layer.curve = viewMode != 2 && (variant & 2) != 0;
            layer.drawLineWhenClear = layer.drawClipping = layer.thresholdLine = true;
            layer.threshold = 0.5f;
            modes.push_back ({ view, layer });
        }
    return modes;
}

// Paints layers 0 to count-1 of `buffer (layer)` into the image, the layer
// at index i in mode (first + i) of `modes`.
template <typename BufferOf>
void paintFrame (OscilloscopePainter& painter, juce::Image& image, const std::vector<Mode>& modes, int first,
                 int count, BufferOf&& buffer)
{
    juce::Graphics g (image);
    for (int layer = 0; layer < count; ++layer)
    {
        const auto& mode = modes[(size_t) (first + layer) % modes.size()];
        painter.paintLayer (g, image.getWidth(), image.getHeight(), mode.first, mode.second, buffer (layer));
    }
}
} // namespace ScopePaintModes
