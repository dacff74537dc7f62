#pragma once

#include "audio/processor/AudioNode.h"
#include "audio/oscillator/OscController.h"
#include "state/model/DocumentEnums.h"
#include "state/model/IntBasedState.h"

#include <array>

class AudioMath;

// The tempo-synced controller: rate from the host tempo and the loop length,
// phase from the host's quarter-note position. Base of the product's
// retriggered controller; owned by the modulation chain, audio thread only.
class OscControllerBeat : public AudioNode, public OscController
{
public:
    // A loop length as a reduced fraction of a whole note.
    struct BeatLength
    {
        int num;
        int den;
    };

    // Indexed by Defs::LfoLength; built once, on first use, from any thread.
    static const std::array<BeatLength, 4>& beatLengthTable();

    // The loop length in quarter notes; a value outside the table reads the
    // nearest entry.
    static double beatLengthInQuarters (int loopLengthIndex) noexcept;

    // loopLength may be null (1/4).
    OscControllerBeat (const ServiceProvider& provider, const EnumState<Defs::LfoLength>* loopLength);

    void setRate (OscCore& osc) override;
    void setRateAndPhase (OscCore& osc, int latency) override;
    void process (OscCore& osc, int count, int latency) override;
    bool isRetriggered() const override { return false; }
    void reset() override {}

protected:
    double currentBeatLength() const noexcept;

    const EnumState<Defs::LfoLength>* loopLength;
    AudioMath* audioMath = nullptr;
};
