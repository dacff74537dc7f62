#pragma once

#include "audio/processor/AudioNode.h"
#include "audio/scope/OscilloscopeLayerProcessor.h"

#include <memory>
#include <vector>

// The audio side of the editor's oscilloscope: one layer per column buffer
// (0 input, 1 output, 2 side-chain), fed with each processed piece while an
// editor is open. Owned by the AudioProcessor; setActive on the thread that
// changes the editor-open state, everything else on the audio thread.
class OscilloscopeProcessor : public AudioNode
{
public:
    static constexpr int inputLayer = 0;
    static constexpr int outputLayer = 1;
    static constexpr int sideChainLayer = 2;

    explicit OscilloscopeProcessor (const ServiceProvider& provider);

    // Appends a layer that fills `buffer`.
    void addLayer (ScopeColumnBuffer& buffer);
    int getNumLayers() const noexcept { return (int) layers.size(); }
    OscilloscopeLayerProcessor* getLayer (int index) const noexcept;

    // Capture runs while an editor is open; opening one clears every picture.
    void setActive (bool editorOpen) noexcept;
    bool isActive() const noexcept { return active; }
    bool isDisabled() const noexcept { return disabled; }
    bool isEnabled() const noexcept { return ! disabled; }

    // Whether a one-shot loop stops the sweep at the right edge.
    void setFollowsOneShot (bool follows) noexcept { followsOneShot = follows; }
    bool getFollowsOneShot() const noexcept { return followsOneShot; }

    // Per piece: the oscillator's rate (cycles per second), its phase and
    // whether it runs one-shot, for every layer and buffer.
    void setOscillatorState (float rate, float phase, bool oneShotMode) noexcept;
    // The loop was retriggered: every sweep restarts on a cleared picture.
    void restartLayers() noexcept;
    void setLatency (int samples) noexcept;
    void requestReset (int layerIndex) noexcept;

    // Folds n samples into a layer; a buffer without columns B takes the
    // left channel only.
    void feed (int layerIndex, const float* left, const float* right, int numSamples) noexcept;

private:
    std::vector<std::unique_ptr<OscilloscopeLayerProcessor>> layers;
    bool disabled = false;
    bool followsOneShot = false;
    bool oscillatorOneShot = false;
    bool active = false;

    JUCE_DECLARE_NON_COPYABLE (OscilloscopeProcessor)
};
