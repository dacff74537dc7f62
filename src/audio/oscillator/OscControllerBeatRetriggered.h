#pragma once

#include "audio/oscillator/OscControllerBeat.h"

// The product's controller: the tempo-synced loop, or a loop that restarts
// on MIDI notes or audio transients, looping or once per restart, as the
// speed type says. Owned by the modulation chain; audio thread only.
class OscControllerBeatRetriggered : public OscControllerBeat
{
public:
    enum SpeedType
    {
        synced = 0,
        midiLooping = 1,
        midiOneShot = 2,
        audioLooping = 3,
        audioOneShot = 4
    };

    // Either state may be null (1/4, tempo-synced).
    OscControllerBeatRetriggered (const ServiceProvider& provider,
                                  const EnumState<Defs::LfoLength>* loopLength,
                                  const EnumState<OscControllerBeatRetriggeredSpeedType>* speedType);

    void setRateAndPhase (OscCore& osc, int latency) override;
    void process (OscCore& osc, int count, int latency) override;
    bool isRetriggered() const override;

    int getSpeedType() const noexcept { return speedType != nullptr ? speedType->getIndex() : synced; }
    bool isOneShotSpeedType() const noexcept;

private:
    const EnumState<OscControllerBeatRetriggeredSpeedType>* speedType;
};
