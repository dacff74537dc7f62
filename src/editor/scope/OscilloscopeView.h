#pragma once

#include "editor/scope/OscilloscopePainter.h"
#include "ui/components/ConfigurableElement.h"
#include "ui/services/TimerSlave.h"
#include "ui/style/Configurable.h"

class ScopeColumnBuffer;
class StyleWrapper;

// Draws, behind the wave area, what the audio engine captured over the loop:
// one layer per capture buffer (input, output, side-chain), each in its own
// colour, as filled waveforms (the two channels split or overlaid), as a
// peak envelope in linear or decibel scale, or as a fading line. Repaints on
// the editor's shared tick while any layer is active, once more when the
// last one stops. Sets the capture buffers' column count to its width + 1.
// Ignores the mouse. The editor owns the layers and keeps them alive as long
// as the view. Message thread; the buffers are read without a lock.
class OscilloscopeView : public ConfigurableElement, public TimerSlave
{
public:
    // One capture buffer and how it is drawn; styled by the kind "Layer".
    class Layer : public Configurable
    {
    public:
        explicit Layer (ScopeColumnBuffer* capture = nullptr) : buffer (capture) {}

        const ElementKind& kind() const override;

        ScopeColumnBuffer* buffer;   // not owned
        bool active = false;
        bool curve = false;          // a fading line instead of a filled waveform
        float threshold = 0.0f;
        bool thresholdLine = false;
    };

    OscilloscopeView (const ServiceProvider& provider, const StyleWrapper& style);

    const ElementKind& kind() const override;

    // The layers in drawing order; not owned.
    void addLayer (Layer& layer);
    int getNumLayers() const { return layers.size(); }

    void setShown (bool shouldBeShown) { shown = shouldBeShown; }
    void setLevelScale (float scale) { levelScale = scale; }
    bool isAnyLayerActive() const { return anyLayerActive; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

private:
    OscilloscopePainter::View viewSettings() const;
    static OscilloscopePainter::Layer layerSettings (const Layer& layer, bool frozen);

    bool shown = true;
    bool anyLayerActive = false;
    float levelScale = 1.0f;
    bool frozen = false;   // nothing freezes the picture in this product
    OscilloscopePainter painter;
    juce::Array<Layer*> layers;
};
