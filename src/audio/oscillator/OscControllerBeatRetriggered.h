#pragma once

#include "audio/oscillator/OscControllerBeat.h"

// The product's controller: the tempo-synced loop, or a loop that restarts
// on MIDI notes or audio transients, looping or once per restart, as the
// speed type says. Owned by the modulation chain; audio thread only.
class OscControllerBeatRetriggered : public OscControllerBeat
{
public:
    using SpeedType = OscControllerBeatRetriggeredSpeedType;

    // Either state may be null (1/4, tempo-synced).
    OscControllerBeatRetriggered (const ServiceProvider& provider,
                                  const EnumState<Defs::LfoLength>* loopLength,
                                  const EnumState<OscControllerBeatRetriggeredSpeedType>* speedType);

    void setRateAndPhase (OscCore& osc, int latency) override;
    void process (OscCore& osc, int count, int latency) override;
    bool isRetriggered() const override;

    SpeedType getSpeedType() const noexcept { return speedType != nullptr ? speedType->getValue() : SpeedType::tempoSynced; }
    bool isOneShotSpeedType() const noexcept;

    // Whether the loop restarts on the audio trigger's transients.
    static bool isAudioTriggered (SpeedType type) noexcept
    {
        return type == SpeedType::audioLooping || type == SpeedType::audioOneShot;
    }

private:
    const EnumState<OscControllerBeatRetriggeredSpeedType>* speedType;
};
