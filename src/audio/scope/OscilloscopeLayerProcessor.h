#pragma once

#include "audio/processor/AudioNode.h"
#include "audio/scope/ScopeColumnBuffer.h"

class AudioMath;

// Folds the samples of every processed piece into the display columns of
// one ScopeColumnBuffer: the column is addressed by the oscillator's phase
// minus the display latency, and keeps the minimum and the maximum of its
// samples. It uses the column count of the buffer, read when the buffer is
// reset, so a narrower view gets a picture of its own width and a wider one
// never more than the 382 columns the buffer holds. Owned by
// OscilloscopeProcessor; audio thread.
class OscilloscopeLayerProcessor : public AudioNode
{
public:
    OscilloscopeLayerProcessor (const ServiceProvider& provider, ScopeColumnBuffer& bufferToFill);

    void setRate (float cyclesPerSecond) noexcept { rate = cyclesPerSecond; }
    void setPhase (float cycles) noexcept { phase = cycles; }
    // Display offset in samples.
    void setLatency (int samples) noexcept { latency = samples; }
    // Resynchronise to the phase at the next fill, even in one-shot mode.
    void requestRestart() noexcept { restart = true; }

    void fillMono (const float* values, int numSamples, bool oneShot) noexcept;
    void fillStereo (const float* left, const float* right, int numSamples, bool oneShot) noexcept;

    ScopeColumnBuffer& getBuffer() const noexcept { return buffer; }
    int getColumnCount() const noexcept { return columnCount; }
    double getPosition() const noexcept { return position; }
    int getLastColumn() const noexcept { return lastColumn; }

private:
    struct Pair
    {
        float minimum = 0.0f;
        float maximum = 0.0f;
    };

    template <int Channels>
    void fill (const float* const* channels, int numSamples, bool oneShot) noexcept;

    template <int Channels>
    void writeColumns (int first, int last) noexcept;

    double wrap (double value) const noexcept;

    const AudioMath* audioMath = nullptr;
    ScopeColumnBuffer& buffer;
    int columnCount = ScopeColumnBuffer::maxColumns;
    float rate = 0.0f;
    float phase = 0.0f;
    double position = 0.0;
    int lastColumn = -1;
    int latency = 0;
    bool restart = false;
    Pair pairs[2];

    JUCE_DECLARE_NON_COPYABLE (OscilloscopeLayerProcessor)
};
