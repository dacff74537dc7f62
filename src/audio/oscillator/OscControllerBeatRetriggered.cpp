/*
 * Lets the speed type decide whether the phase follows the host position or runs on from the last
 * restart. The one-shot flag goes to the oscillator first, then the stopped state is settled, then
 * rate and phase are set, and one render call ends every path.
 */
#include "audio/oscillator/OscControllerBeatRetriggered.h"

#include "audio/oscillator/OscCore.h"

OscControllerBeatRetriggered::OscControllerBeatRetriggered (const ServiceProvider& provider,
                                                            const EnumState<Defs::LfoLength>* loopLengthToRead,
                                                            const EnumState<OscControllerBeatRetriggeredSpeedType>* speedTypeToRead)
    : OscControllerBeat (provider, loopLengthToRead),
      speedType (speedTypeToRead)
{
}

bool OscControllerBeatRetriggered::isRetriggered() const
{
    const auto type = getSpeedType();
    return type == SpeedType::midiLooping || type == SpeedType::midiOneShot || isAudioTriggered (type);
}

bool OscControllerBeatRetriggered::isOneShotSpeedType() const noexcept
{
    const auto type = getSpeedType();
    return type == SpeedType::midiOneShot || type == SpeedType::audioOneShot;
}

void OscControllerBeatRetriggered::setRateAndPhase (OscCore& osc, int latency)
{
    // The triggered types get the rate alone: a phase written here would undo the restart with
    // each piece.
    if (getSpeedType() == SpeedType::tempoSynced)
        OscControllerBeat::setRateAndPhase (osc, latency);
    else if (isRetriggered())
        setRate (osc);
}

void OscControllerBeatRetriggered::process (OscCore& osc, int count, int latency)
{
    const bool oneShot = isOneShotSpeedType();
    osc.setOneShot (oneShot);

    // Rendering does not bring a stopped oscillator back, so a change from one-shot to a looping
    // type starts it here.
    if (osc.isStopped() && ! oneShot)
        osc.start();

    if (osc.isStopped())
    {
        // A one-shot run that has ended holds its end value until the next trigger.
        setRate (osc);
    }
    else
    {
        setRateAndPhase (osc, latency);
        osc.wrapPhase();
    }

    osc.render (count);
}
