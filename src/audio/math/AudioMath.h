#pragma once

#include "audio/math/SamplerateListener.h"
#include "audio/math/TransportRamp.h"
#include "framework/services/Service.h"
#include "framework/services/ServiceProviderCarrier.h"
#include "state/model/AbstractBroadcaster.h"

#include <juce_audio_basics/juce_audio_basics.h>

// The clock every node reads: sample rate and block size, the host transport
// (playing, tempo, quarter-note position, seconds) at the start of the
// current piece, and per-sample ramps of position and time. It tells its
// sample-rate listeners when the rate changes.
//
// Instance-wide service. setSampleRate and the listeners run on the thread
// that prepares the processor; the transport and the ramps belong to the
// audio thread. Nothing here allocates after setSampleRate.
class AudioMath : public AbstractBroadcaster<SamplerateListener>,
                  public Service,
                  public ServiceProviderCarrier
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::audioMath(); }

    static constexpr int defaultBlockSize = 4096;
    static constexpr double historySeconds = 0.016;

    explicit AudioMath (const ServiceProvider& provider);
    ~AudioMath() override;

    // Takes the rate and the host's maximum block size and sizes the ramps
    // for it. A rate that is not a positive number is refused.
    void setSampleRate (double rate, int blockSize);

    // Reads the host transport for a block of numSamples samples, once per
    // block before anything reads it. offsetB is the delay-compensation
    // position offset; tempoScaledByDenominator is set for the one host that
    // reports its tempo in beats of the time-signature denominator.
    void beginBlock (juce::AudioPlayHead* playHead, bool tempoScaledByDenominator, int numSamples, int offsetB);

    // Makes the ramps hold the next numSamples values. A block that fitted
    // the ramps was filled by beginBlock; a larger block is filled here, one
    // sub-block at a time, so the ramps never grow while audio runs.
    void prepareSubBlock (int numSamples) noexcept;

    // Moves the read position by count samples (negative moves back).
    void advance (int count) noexcept;

    // Positions to zero, ramp history a straight line back from zero.
    void reset() noexcept;
    void stopTransport() noexcept { playing = false; }

    // Attaches the listener and tells it the current rate at once.
    void addListener (AbstractListener* listener);
    using AbstractBroadcaster<SamplerateListener>::removeListener;

    double getSampleRate() const noexcept { return sampleRate; }
    float getSampleRateFloat() const noexcept { return sampleRateFloat; }
    double getInverseSampleRate() const noexcept { return inverseRate; }
    float getInverseSampleRateFloat() const noexcept { return inverseRateFloat; }
    int getBlockSize() const noexcept { return blockSize; }
    bool isPlaying() const noexcept { return playing; }
    double getTempo() const noexcept { return tempo; }
    double getPpq() const noexcept { return ppq; }
    double getSeconds() const noexcept { return seconds; }
    int getOffsetB() const noexcept { return offsetB; }
    int getMasterPolyphony() const noexcept { return masterPolyphony; }
    int getHistoryLength() const noexcept { return historyLength; }

    const TransportRamp& getPpqRamp() const noexcept { return ppqRamp; }
    const TransportRamp& getSecondsRamp() const noexcept { return secondsRamp; }

private:
    double ppqSlope() const noexcept { return tempo / 60.0 * inverseRate; }
    void rebuildHistory() noexcept;
    void notifyListeners();

    float sampleRateFloat = 1.0f;
    double sampleRate = 1.0;
    float inverseRateFloat = 1.0f;
    double inverseRate = 1.0;
    int blockSize = 0;
    int historyLength = 0;

    bool playing = false;
    double tempo = 120.0;
    double ppq = 0.0;
    double seconds = 0.0;
    int offsetB = 0;
    int masterPolyphony = 32;

    // Whether beginBlock filled the ramps for the whole block.
    bool blockFilled = true;

    TransportRamp ppqRamp, secondsRamp;

    JUCE_DECLARE_NON_COPYABLE (AudioMath)
};
