#pragma once

#include "audio/processor/AudioNode.h"
#include "audio/oscillator/OscCore.h"
#include "audio/processor/Port.h"
#include "plugin_state/render/RenderedWave.h"
#include "state/model/DocumentEnums.h"
#include "state/model/FloatState.h"
#include "state/model/IntBasedState.h"

#include <cmath>

class AudioMath;

// Turns the used wave into the gain curve: one value per sample into the wave
// port, looping or once per restart (one-shot: it stops at the end phase,
// fades to the end value over 1/64 cycle and holds it). It has no clock: the
// controller sets rate and phase before each piece and asks for the render.
// Owned by the modulation chain; audio thread only. The wave and end-phase
// pointers are set by the processor's used-wave listener, which runs between
// blocks, so they never change during a render.
class WaveOsc : public AudioNode, public OscCore
{
public:
    static constexpr int tableSize = 8192;
    static constexpr int tableMask = tableSize - 1;
    static constexpr double positionOffset = 32.0;
    static constexpr float minimumEndPhase = 0.1f;
    static constexpr double endLead = 128.0;
    static constexpr double fadeSpeed = 64.0;
    static constexpr float snapThreshold = 0.9f;
    static constexpr double unboundEndPhase = 1.0 - 1.0 / 8192.0;
    static constexpr double unboundEndPosition = 33.0 * 8192.0 - 128.0;

    enum PlayState { playing = 0, ending = 1, stopped = 2 };

    // Where a restart begins: the wave's value at phase 0 and its slope per
    // sample at the current rate; the trigger smoother aims at it.
    struct RetriggerStart
    {
        float value = 0.0f;
        float slope = 0.0f;
    };

    // quality may be null (cubic).
    WaveOsc (const ServiceProvider& provider, const EnumState<WaveOscQuality>* quality, MonoPort& output);
    ~WaveOsc() override = default;

    // The used wave and its one-shot end phase; either may be null (without a
    // wave the curve stays at 1, without an end phase the wave ends at its seam).
    void setWave (const RenderedWave* wave, const FloatState* endPhase) noexcept;
    const RenderedWave* getWave() const noexcept { return wave; }

    // OscCore
    void setRate (double newRate) override { rate = newRate; }
    double getRate() const override { return rate; }
    void setPhase (double newPhase) override { phase = newPhase; oneShotPhase = newPhase; }
    double getPhase() const override { return phase; }
    double getWrappedPhase() const override { return wrappedPhase; }
    void wrapPhase() override { phase -= std::floor (phase); }
    float getDisplayPhase() const override;
    float getOneShotPhase() const override;
    void setOneShot (bool shouldBeOneShot) override { oneShot = shouldBeOneShot; }
    bool isOneShot() const override { return oneShot; }
    void start() override { playState = playing; }
    bool isStopped() const override { return playState == stopped; }
    float getLastValue() const override { return lastValue; }
    void render (int count) override;
    void stop() override;

    int getPlayState() const noexcept { return playState; }

    // The start of a restart at phase 0. A flat wave has no table: its
    // constant and a slope of 0.
    RetriggerStart getRetriggerStart() const noexcept;

protected:
    // Writes the last `remaining` samples of a count-sample render: the fade
    // towards the end value, then the end value.
    virtual void renderEnd (int count, int remaining);
    virtual void beginEnd();

    // A wave without variation: the port becomes constant, unless a one-shot
    // end falls inside the piece.
    void renderConstant (float value, int count);

private:
    template <bool OneShot, bool Cubic>
    void runKernel (int count);

    void updateEnd() noexcept;
    float endValue() const noexcept;
    double increment() const noexcept;

    const EnumState<WaveOscQuality>* quality;
    MonoPort& output;
    const FloatState* endPhaseState = nullptr;
    AudioMath* audioMath = nullptr;
    const RenderedWave* wave = nullptr;

    double rate = 1.0;
    double phase = 0.0;
    double oneShotPhase = 0.0;
    double wrappedPhase = 0.0;
    float* writeCursor = nullptr;
    float lastValue = 0.0f;
    bool oneShot = false;
    int playState = stopped;
    double endPhase = 1.0;
    double endPosition = unboundEndPosition;
    float fadeStart = 0.0f;
    double fadeProgress = 0.0;

    // Read while no wave is bound: flat at 1, so the signal passes.
    RenderedWave unbound;

    JUCE_DECLARE_NON_COPYABLE (WaveOsc)
};
