/*
 * Moves a port towards its control's value through three low-pass stages in double precision.
 * process first sets the port to the constant value and only then decides whether samples must be
 * written over it, so a settled control needs no loop.
 */
#include "audio/modulation/ValueSmoother.h"

#include "audio/math/AudioMath.h"

#include <cmath>

ValueSmoother::ValueSmoother (const ServiceProvider& provider, const SimpleStateModel<float>& source, MonoPort& output,
                              const Parameters& parameters)
    : AudioNode (provider),
      state (source),
      port (output),
      cutoff (50.0 * std::exp2 (8.5 * (double) parameters.speed))
{
    if (auto* math = provider.getService<AudioMath> (ServiceDomain::instance))
        math->addListener (this);
}

void ValueSmoother::sampleRateChanged (double rate)
{
    a = std::exp (-2.0 * juce::MathConstants<double>::pi * cutoff / rate);
    // The two weights add up to 1, so each stage settles on its input. At the default speed and
    // 44100 Hz, a is about 0.99837 and b about 0.00163.
    b = 1.0 - a;
}

bool ValueSmoother::process (int count) noexcept
{
    const float value = state.getValue();
    port.setConstant (value);

    jassert (count >= 0 && count <= MonoPort::size);

    const double target = value;
    // A value that once was not a number must not poison the glide for good.
    if (! started || ! std::isfinite (s3))
    {
        started = true;
        s1 = s2 = s3 = target;
    }

    // A target that is not finite fails this test too, so the run continues, and the next finite
    // value is reached by a jump.
    if (std::abs (target - s3) <= threshold)
        return false;

    port.perSample = true;
    auto* out = port.channel (0);
    for (int i = 0; i < count; ++i)
    {
        s1 = b * target + a * s1;
        s2 = b * s1 + a * s2;
        s3 = b * s2 + a * s3;
        out[i] = (float) s3;
    }
    // True even if the last sample came within the threshold; the next call notices the arrival
    // and leaves the port constant.
    return true;
}
