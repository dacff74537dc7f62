/*
 * Turns the tempo and the loop length into a rate in cycles per second, and the host's
 * quarter-note position into a phase in cycles. A render sets both afresh before it wraps the
 * phase, so the loop stays locked to the host position instead of drifting with summed increments.
 */
#include "audio/oscillator/OscControllerBeat.h"

#include "audio/math/AudioMath.h"
#include "audio/oscillator/OscCore.h"

#include <numeric>

const std::array<OscControllerBeat::BeatLength, 4>& OscControllerBeat::beatLengthTable()
{
    static const auto table = []
    {
        struct Entry { Defs::LfoLength id; int num; int den; };
        const Entry entries[] = { { Defs::LfoLength::eighth, 1, 8 },
                                  { Defs::LfoLength::quarter, 1, 4 },
                                  { Defs::LfoLength::half, 1, 2 },
                                  { Defs::LfoLength::whole, 1, 1 } };

        std::array<BeatLength, 4> result {};
        for (const auto& entry : entries)
        {
            const int divisor = std::gcd (entry.num, entry.den);
            // The enum value is the index, so the four lengths must number 0 to 3.
            result[(size_t) entry.id] = { entry.num / divisor, entry.den / divisor };
        }
        return result;
    }();

    return table;
}

double OscControllerBeat::beatLengthInQuarters (int loopLengthIndex) noexcept
{
    const auto& entry = beatLengthTable()[(size_t) juce::jlimit (0, 3, loopLengthIndex)];
    // An eighth gives 4.0 * 1 / 8 = 0.5; the leading 4.0 keeps the division out of integers.
    return 4.0 * entry.num / entry.den;
}

OscControllerBeat::OscControllerBeat (const ServiceProvider& provider, const EnumState<Defs::LfoLength>* loopLengthToRead)
    : AudioNode (provider),
      loopLength (loopLengthToRead),
      audioMath (provider.getService<AudioMath> (ServiceDomain::instance))
{
}

double OscControllerBeat::currentBeatLength() const noexcept
{
    return beatLengthInQuarters (loopLength != nullptr ? loopLength->getIndex() : (int) Defs::LfoLength::quarter);
}

void OscControllerBeat::setRate (OscCore& osc)
{
    const double tempo = audioMath != nullptr ? audioMath->getTempo() : 120.0;
    // At tempo 120 a 1/4 loop gives 120 / (1 * 60) = 2 cycles per second.
    osc.setRate (tempo / (currentBeatLength() * 60.0));
}

void OscControllerBeat::setRateAndPhase (OscCore& osc, int latency)
{
    setRate (osc);
    const double position = audioMath != nullptr ? audioMath->getPpqRamp().valueAt (-latency) : 0.0;
    // Position 6.5 over a half-note loop of 2 quarters gives phase 3.25; the whole cycles stay in
    // until wrapPhase.
    osc.setPhase (position / currentBeatLength());
}

void OscControllerBeat::process (OscCore& osc, int count, int latency)
{
    setRateAndPhase (osc, latency);
    osc.wrapPhase();
    osc.render (count);
}
