/*
 * Fans the oscillator's state out to the layers and routes audio into them. State has to be set
 * before the feed it applies to, because a layer computes its columns from the rate, phase and
 * latency it last received. Picture resets are only flagged here; a layer carries them out at its
 * next fill.
 */
#include "audio/scope/OscilloscopeProcessor.h"

OscilloscopeProcessor::OscilloscopeProcessor (const ServiceProvider& provider) : AudioNode (provider)
{
}

void OscilloscopeProcessor::addLayer (ScopeColumnBuffer& buffer)
{
    layers.push_back (std::make_unique<OscilloscopeLayerProcessor> (*serviceProvider, buffer));
}

OscilloscopeLayerProcessor* OscilloscopeProcessor::getLayer (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, (int) layers.size()) ? layers[(size_t) index].get() : nullptr;
}

void OscilloscopeProcessor::setActive (bool editorOpen) noexcept
{
    // Only the change from closed to open flags resets, so repeating the call with true keeps the
    // pictures.
    if (editorOpen && ! active && ! disabled)
        for (auto& layer : layers)
            layer->getBuffer().requestReset();
    active = editorOpen;
}

void OscilloscopeProcessor::setOscillatorState (float rate, float phase, bool oneShotMode) noexcept
{
    oscillatorOneShot = oneShotMode;
    for (auto& layer : layers)
    {
        layer->setRate (rate);
        layer->setPhase (phase);
        layer->getBuffer().setRate (rate);
    }
}

void OscilloscopeProcessor::restartLayers() noexcept
{
    for (auto& layer : layers)
    {
        // Both are needed: the reset clears the columns, but a one-shot sweep reloads its phase
        // only on a restart.
        layer->requestRestart();
        layer->getBuffer().requestReset();
    }
}

void OscilloscopeProcessor::setLatency (int samples) noexcept
{
    for (auto& layer : layers)
        layer->setLatency (samples);
}

void OscilloscopeProcessor::requestReset (int layerIndex) noexcept
{
    if (auto* layer = getLayer (layerIndex))
        layer->getBuffer().requestReset();
}

void OscilloscopeProcessor::feed (int layerIndex, const float* left, const float* right, int numSamples) noexcept
{
    auto* layer = getLayer (layerIndex);
    if (layer == nullptr || ! active || disabled)
        return;

    const bool oneShot = followsOneShot && oscillatorOneShot;
    // The right channel is passed on only for a stereo buffer.
    if (layer->getBuffer().isStereo())
        layer->fillStereo (left, right, numSamples, oneShot);
    else
        layer->fillMono (left, numSamples, oneShot);
}
