#pragma once

#include "audio/delays/AlignedFloatBuffer.h"
#include "audio/processor/AudioNode.h"
#include "audio/processor/Port.h"

#include <array>

// Delays the two channels of a stereo port in place by whole samples, each
// channel by its own delay, through power-of-two rings. Owned by the node
// whose port it delays; sized where that node is prepared, processed on the
// audio thread.
class SampleDelay : public AudioNode
{
public:
    // The rings hold maximumDelay samples (rounded up to a power of two).
    SampleDelay (const ServiceProvider& provider, StereoPort& portToDelay, int maximumDelay);
    ~SampleDelay() override = default;

    void setDelay (int channel, int samples) noexcept { delays[(size_t) channel] = samples; }
    void setDelays (int samples) noexcept { delays = { samples, samples }; }
    int getDelay (int channel) const noexcept { return delays[(size_t) channel]; }
    int getRingSize() const noexcept { return rings[0].getSize(); }

    // Expands the port to per-sample values and delays count samples of it.
    void process (int count) noexcept;

    // Puts count samples of one channel into its history without producing
    // the delayed output, as process would leave the ring.
    void record (int channel, const float* samples, int count) noexcept { rings[(size_t) channel].write (samples, count); }

    // Forgets the history: the next samples out are silence.
    void clear() noexcept;

protected:
    void resizeRings (int minimumSize);

private:
    StereoPort& port;
    std::array<AlignedFloatBuffer, StereoPort::numChannels> rings;
    std::array<int, StereoPort::numChannels> delays {};

    JUCE_DECLARE_NON_COPYABLE (SampleDelay)
};
