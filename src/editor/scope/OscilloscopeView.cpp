/*
 * Turns styled layers and their capture buffers into painter calls. Each timer tick notes whether
 * a layer is active and asks for a repaint; paint() relies on that note, reads the styles anew and
 * draws the layers in the order they were added, so later ones lie on top. The buffers' column
 * count is set in resized(), not in addLayer(), so a layer needs its buffer and its place in the
 * list before the view is sized.
 */
#include "editor/scope/OscilloscopeView.h"

#include "audio/scope/ScopeColumnBuffer.h"
#include "ui/services/BufferedImageHandler.h"
#include "ui/style/ElementAttributes.h"
#include "ui/style/StyleWrapper.h"

namespace
{
template <typename Value, int N>
Value valueOr (const AttributeList& list, const ConfigurableAttribute<N>& attribute, Value fallback)
{
    // A missing entry is told by the null pointer, not by its value, so a stored false or 0 still
    // beats the fallback.
    const auto* found = list.find (attribute);
    return found != nullptr ? (Value) *found : fallback;
}
} // namespace

const ElementKind& OscilloscopeView::Layer::kind() const
{
    static const ElementKind merged = LayerAttributes::kind().withAttributesOf (Configurable::baseKind());
    return merged;
}

OscilloscopeView::OscilloscopeView (const ServiceProvider& provider, const StyleWrapper& style)
    : ConfigurableElement (provider), TimerSlave (provider)
{
    setInterceptsMouseClicks (false, false);
    if (auto* buffering = provider.getService<BufferedImageHandler> (ServiceDomain::editor))
        buffering->registerComponent (*this);

    using A = OscilloscopeViewAttributes;
    // viewSettings() repeats these four values as its fallbacks; change both together.
    setAttribute (A::VIEW_MODE, 0);
    setAttribute (A::DRAW_LEFTCHANNEL, true);
    setAttribute (A::DRAW_RIGHTCHANNEL, true);
    setAttribute (A::LOOPED, true);
    mergeStyle (style);
}

const ElementKind& OscilloscopeView::kind() const
{
    static const ElementKind merged = OscilloscopeViewAttributes::kind().withAttributesOf (Configurable::baseKind());
    return merged;
}

void OscilloscopeView::addLayer (Layer& layer)
{
    layers.addIfNotAlreadyThere (&layer);
}

OscilloscopePainter::View OscilloscopeView::viewSettings() const
{
    using A = OscilloscopeViewAttributes;
    const auto& list = selectedStyle();
    OscilloscopePainter::View v;
    v.viewMode = valueOr (list, A::VIEW_MODE, 0);
    v.drawLeft = valueOr (list, A::DRAW_LEFTCHANNEL, true);
    v.drawRight = valueOr (list, A::DRAW_RIGHTCHANNEL, true);
    v.looped = valueOr (list, A::LOOPED, true);
    // No fallback here: a missing entry means no envelope, while a stored false means an envelope
    // in linear scale.
    if (const auto* dynamics = list.find (A::DYNAMICS_MODE))
        v.dynamics = *dynamics;
    v.scale = levelScale;
    return v;
}

OscilloscopePainter::Layer OscilloscopeView::layerSettings (const Layer& layer, bool frozen)
{
    using A = LayerAttributes;
    const auto& list = layer.selectedStyle();
    OscilloscopePainter::Layer l;
    const auto* colour = list.find (A::COLOUR);
    const auto* frozenColour = list.find (A::FROZEN_COLOUR);
    // A frozen view without a frozen colour keeps the normal one.
    if (frozen && frozenColour != nullptr)
        colour = frozenColour;
    l.colour = colour != nullptr ? colour->colour : juce::Colours::transparentBlack;
    l.clippingColour = valueOr (list, A::CLIPPING_COLOUR, juce::Colours::red);
    l.thresholdColour = valueOr (list, A::THRESHOLD_COLOUR, juce::Colours::white);
    l.drawLineWhenClear = valueOr (list, A::DRAW_LINE_WHEN_CLEAR, false);
    l.drawClipping = valueOr (list, A::DRAW_CLIPPING, false);
    l.curve = layer.curve;
    l.thresholdLine = layer.thresholdLine;
    l.threshold = layer.threshold;
    return l;
}

void OscilloscopeView::resized()
{
    if (! shown)
        return;

    for (auto* layer : layers)
        if (layer->buffer != nullptr)
            layer->buffer->setColumnCount (getWidth() + 1);
}

void OscilloscopeView::timerCallback()
{
    const bool active = std::any_of (layers.begin(), layers.end(), [] (Layer* l) { return l->active; });
    // When the last layer stops, active is false while anyLayerActive is still true. That one
    // extra repaint finds the flag cleared, paints nothing and so wipes the old picture.
    if (active || active != anyLayerActive)
    {
        anyLayerActive = active;
        repaint();
    }
}

void OscilloscopeView::paint (juce::Graphics& g)
{
    if (! shown || ! anyLayerActive)
        return;

    const auto view = viewSettings();
    for (auto* layer : layers)
        if (layer->active && layer->buffer != nullptr)
            painter.paintLayer (g, getWidth(), getHeight(), view, layerSettings (*layer, frozen), *layer->buffer);
}
