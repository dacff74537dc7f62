/*
 * Runs the modulation chain over one piece: the controller drives the oscillator, the wave port is
 * delayed and smoothed in place, and the gain node reads the result last. A note-on takes the
 * other path, through retrigger, which restarts the oscillator and leaves a target in the smoother
 * for the next process to pick up.
 */
#include "audio/modulation/ToneTidewell.h"

#include "audio/processor/AllPorts.h"
#include "audio/math/AudioMath.h"

// The controller, oscillator, modulation and smoother are built from the members bindings and
// ports, so those two must stay declared ahead of them in the class.
ToneTidewell::ToneTidewell (const ServiceProvider& provider, AllPorts& portsToUse, const Bindings& bindingsToUse)
    : AudioNode (provider),
      bindings (bindingsToUse),
      audioMath (provider.getService<AudioMath> (ServiceDomain::instance)),
      ports (portsToUse),
      controller (provider, bindings.loopLength, bindings.speedType),
      oscillator (provider, bindings.quality, ports.wave),
      modulation (provider, ports, bindings.bandOn, bindings.bandSolo),
      smoother (provider, ports.wave)
{
    smoother.setBlendTime ((float) triggerSmoothingSeconds);
    if (audioMath != nullptr)
        audioMath->addListener (this);
}

ToneTidewell::~ToneTidewell()
{
    if (audioMath != nullptr)
        audioMath->removeListener (this);
}

void ToneTidewell::sampleRateChanged (double rate)
{
    // The delay length and the ring size come from the same rate and must change together, or the
    // delay could exceed what the ring was sized for.
    triggerSmoothingSamples = TriggerLookAheadDelay::lookAheadSamples (rate);
    lookAhead.prepare (rate);
}

void ToneTidewell::process (int count)
{
    if (count <= 0)
        return;

    controller.process (oscillator, count, latency);

    const bool smoothing = isTriggerSmoothingOn();
    if (smoothing && controller.isRetriggered())
        lookAhead.process (ports.wave, triggerSmoothingSamples, count);

    if (smoothing)
    {
        MonoPort::fillConstant (ports.wave, count);
        smoother.process (count);
    }
    else
    {
        // Keeps the smoother waiting for a fresh start, so switching smoothing on later begins at
        // the wave's current value and not at an old one.
        smoother.reset();
    }

    modulation.process (count);
}

void ToneTidewell::reset()
{
    oscillator.stop();
    controller.reset();
    lookAhead.clear();
    smoother.reset();
}

void ToneTidewell::retrigger()
{
    if (! controller.isRetriggered())
        return;

    oscillator.setPhase (0.0);
    oscillator.start();

    if (isTriggerSmoothingOn())
    {
        // A flat wave has no table: it starts at its constant with slope 0.
        const auto start = oscillator.getRetriggerStart();
        // This only records the target. The curve is built in the smoother's next process, from
        // the last value it put out.
        smoother.prime (start.value, start.slope);
    }
}
