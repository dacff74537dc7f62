#pragma once

#include "audio/processor/AudioNode.h"
#include "audio/oscillator/OscControllerBeatRetriggered.h"
#include "audio/math/SamplerateListener.h"
#include "audio/modulation/TidewellModulation.h"
#include "audio/modulation/TriggerLookAheadDelay.h"
#include "audio/modulation/TriggerSmootherModulationCubic.h"
#include "audio/oscillator/WaveOsc.h"
#include "state/model/AbstractBroadcaster.h"

#include <memory>

class AllPorts;
class AudioMath;

// The modulation chain of a processor: the controller drives the oscillator,
// which writes the gain curve into the wave port; the look-ahead delay and
// the trigger smoother shape restarts; the gain node applies the curve to the
// main input. Created and owned by the processor; constructed, destroyed and
// told the sample rate where the processor is created or prepared, run on
// the audio thread.
class ToneTidewell : public AudioNode,
                     public AbstractBroadcaster<SamplerateListener>::Listener
{
public:
    static constexpr double triggerSmoothingSeconds = TriggerLookAheadDelay::lookAheadSeconds;

    // The document members the chain reads. Any may be null (the member's
    // construction value stands).
    struct Bindings
    {
        const EnumState<Defs::LfoLength>* loopLength = nullptr;
        const EnumState<OscControllerBeatRetriggeredSpeedType>* speedType = nullptr;
        const EnumState<WaveOscQuality>* quality = nullptr;
        const BoolState* triggerSmoothing = nullptr;
        const BoolState* bandOn = nullptr;
        const BoolState* bandSolo = nullptr;
    };

    ToneTidewell (const ServiceProvider& provider, AllPorts& ports, const Bindings& bindings);
    ~ToneTidewell() override;

    void sampleRateChanged (double rate) override;

    // One piece of count (1 to 512) samples, after the ports hold its input.
    void process (int count);

    // The processor's reset: oscillator stopped at phase 0, look-ahead
    // cleared, smoother idle. The gain node keeps its filter.
    void reset();

    // A note-on for the modulation: restarts the oscillator at phase 0 when
    // the controller is retriggered and, with trigger smoothing, aims the
    // smoother at the restart.
    void retrigger();

    bool isRetriggered() const { return controller.isRetriggered(); }
    bool isTriggerSmoothingOn() const noexcept { return bindings.triggerSmoothing == nullptr || bindings.triggerSmoothing->getValue(); }

    // The look-ahead of trigger smoothing, ceil(rate * 6 ms) samples.
    int getTriggerSmoothingSamples() const noexcept { return triggerSmoothingSamples; }

    // The processor's total latency; the synced position is read that far back.
    void setLatency (int samples) noexcept { latency = samples; }
    int getLatency() const noexcept { return latency; }

    WaveOsc& getOscillator() noexcept { return oscillator; }
    OscControllerBeatRetriggered& getController() noexcept { return controller; }
    TidewellModulation& getModulation() noexcept { return modulation; }

private:
    Bindings bindings;
    AudioMath* audioMath = nullptr;
    AllPorts& ports;
    OscControllerBeatRetriggered controller;
    WaveOsc oscillator;
    TidewellModulation modulation;
    TriggerSmootherModulationCubic smoother;
    TriggerLookAheadDelay lookAhead;
    int latency = 0;
    int triggerSmoothingSamples = 0;

    JUCE_DECLARE_NON_COPYABLE (ToneTidewell)
};
