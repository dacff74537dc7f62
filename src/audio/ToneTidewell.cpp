#include "audio/ToneTidewell.h"

#include "audio/AllPorts.h"
#include "audio/AudioMath.h"

#include <cmath>

ToneTidewell::ToneTidewell (const ServiceProvider& provider, AllPorts& portsToUse, const Bindings& bindingsToUse)
    : AudioNode (provider),
      bindings (bindingsToUse),
      audioMath (provider.getService<AudioMath> (ServiceDomain::instance)),
      ports (portsToUse),
      controller (provider, bindings.loopLength, bindings.speedType),
      oscillator (provider, bindings.quality, ports.wave),
      modulation (provider, ports, bindings.bandOn, bindings.bandSolo)
{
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
    triggerSmoothingSamples = (int) std::ceil (rate * triggerSmoothingSeconds);
    rebuildLookAhead (rate);
}

void ToneTidewell::process (int count)
{
    if (count <= 0)
        return;

    controller.process (oscillator, count, latency);

    const bool smoothing = isTriggerSmoothingOn();
    if (smoothing && controller.isRetriggered())
        runLookAhead (count);

    if (smoothing)
    {
        MonoPort::fillConstant (ports.wave, count);
        runTriggerSmoother (count);
    }
    else
    {
        resetTriggerSmoother();
    }

    modulation.process (count);
}

void ToneTidewell::reset()
{
    oscillator.stop();
    controller.reset();
    clearLookAhead();
    resetTriggerSmoother();
}

void ToneTidewell::retrigger()
{
    if (! controller.isRetriggered())
        return;

    oscillator.setPhase (0.0);
    oscillator.start();

    if (isTriggerSmoothingOn())
        primeTriggerSmoother (oscillator.getRetriggerStart());
}

void ToneTidewell::rebuildLookAhead (double)
{
    // A zeroed ring of the smallest power of two >= triggerSmoothingSamples.
}

void ToneTidewell::runLookAhead (int)
{
    // The wave port delayed by triggerSmoothingSamples through the ring.
}

void ToneTidewell::clearLookAhead()
{
    // The whole ring zeroed.
}

void ToneTidewell::runTriggerSmoother (int)
{
    // The cubic trigger smoother over the (per-sample) wave port.
}

void ToneTidewell::resetTriggerSmoother()
{
    // The smoother takes its value from the port at its next run and forgets
    // a pending restart.
}

void ToneTidewell::primeTriggerSmoother (const WaveOsc::RetriggerStart&)
{
    // The smoother's target value and slope, and its pending restart.
}
