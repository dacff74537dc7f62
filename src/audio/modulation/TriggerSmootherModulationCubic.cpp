/*
 * Bridges the jump in the wave port after a retrigger. prime and reset only leave requests behind;
 * the next process carries them out, reset first, then buildCubic, and fades the samples from the
 * old curve into the cubic. The last output value is tracked even while no blend runs, because
 * every bridge starts from it.
 */
#include "audio/modulation/TriggerSmootherModulationCubic.h"

#include "audio/math/AudioMath.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float flatness = 1e-6f;

// A tangent of the bridge, limited so that the cubic cannot overshoot; 0
// where the curve at that end runs against the direction of the bridge.
float limitedTangent (float slope, float difference, bool against) noexcept
{
    // This also protects the divisions below: past this test slope and difference have the same
    // sign, so raw cannot be 0.
    if (std::abs (slope) < flatness || against)
        return 0.0f;

    const float raw = (difference + slope) * 0.5f;
    // Limits the tangent to three times the slope and three times the difference. With slope 0.1
    // and difference 1, raw is 0.55, the smallest factor is 0.3 / 0.55 and the result is 0.3.
    return raw * std::min ({ 1.0f, 3.0f * slope / raw, 3.0f * difference / raw });
}
} // namespace

TriggerSmootherModulationCubic::TriggerSmootherModulationCubic (const ServiceProvider& provider, MonoPort& wavePort)
    : AudioNode (provider),
      port (wavePort),
      audioMath (provider.getService<AudioMath> (ServiceDomain::instance))
{
}

void TriggerSmootherModulationCubic::prime (float startValue, float startSlope) noexcept
{
    targetValue = startValue;
    targetSlope = startSlope;
    retriggerPending = true;
}

void TriggerSmootherModulationCubic::reset() noexcept
{
    resetPending = true;
    // A prime that has not been processed yet is dropped; a prime made after the reset still takes
    // effect.
    retriggerPending = false;
}

void TriggerSmootherModulationCubic::buildCubic (float length) noexcept
{
    blend = 1.0f;
    const float e = lastValue;
    const float vt = targetValue;
    const float diff = vt - e;

    // The steps of the old curve out of and the new curve into the bridge,
    // in the arithmetic the blend has always used.
    const float d0 = e - (e - lastDelta);
    // The bridge runs over t from 0 to 1, so the slope per sample is multiplied by the length in
    // samples: 0.001 over 265.1 samples is a change of about 0.265.
    const float d1 = (length * targetSlope + vt) - vt;

    float m0 = 0.0f, m1 = 0.0f;
    if (std::abs (e - vt) >= flatness)
    {
        m0 = limitedTangent (d0, diff, (d0 < 0.0f && diff >= 0.0f) || (d0 > 0.0f && diff <= 0.0f));
        m1 = limitedTangent (d1, diff, (diff < 0.0f && d1 >= 0.0f) || (diff > 0.0f && d1 <= 0.0f));
    }

    // Cubic with value e and slope m0 at t = 0, and value vt and slope m1 at t = 1; the four
    // coefficients add up to e + diff = vt.
    c3 = m0 + m1 - 2.0f * diff;
    c2 = 3.0f * diff - 2.0f * m0 - m1;
    c1 = m0;
    c0 = e;
    retriggerPending = false;
}

void TriggerSmootherModulationCubic::process (int count) noexcept
{
    if (count <= 0 || audioMath == nullptr)
        return;

    auto* samples = port.channel (0);

    if (resetPending)
    {
        blend = 0.0f;
        lastValue = samples[0];
        lastDelta = 0.0f;
        resetPending = false;
    }

    const float rate = audioMath->getSampleRateFloat();
    // At 44100 Hz and 6 ms this is 264.6 + 0.5 = 265.1 samples, so blend reaches 0 with the 266th
    // sample, where the port delayed by 265 samples begins the new curve.
    const float length = std::max (1.0f / rate, blendTime) * rate + 0.5f;
    const float step = 1.0f / length;

    if (retriggerPending)
        buildCubic (length);

    if (! port.perSample)
    {
        if (blend <= 0.0f)
        {
            lastDelta = samples[0] - lastValue;
            lastValue = samples[0];
            return;
        }
        // During a blend each sample gets its own value, so a constant port has to be spread out
        // first.
        MonoPort::fillConstant (port, count);
    }

    if (blend == 0.0f)
    {
        lastDelta = samples[count - 1] - lastValue;
        lastValue = samples[count - 1];
        return;
    }

    // Samples after the end of the blend pass unchanged.
    for (int i = 0; i < count && blend > 0.0f; ++i)
    {
        const float t = 1.0f - blend;
        const float bridge = ((c3 * t + c2) * t + c1) * t + c0;
        // Starts fully on the incoming sample and moves to the bridge: at blend 0.25 the output is
        // a quarter old curve and three quarters bridge. Storing each output lets a retrigger in
        // mid-blend start from what was really put out.
        const float out = (samples[i] - bridge) * blend + bridge;
        lastDelta = out - lastValue;
        lastValue = out;
        samples[i] = out;
        blend = std::max (0.0f, blend - step);
    }
}
