/*
 * Renders the gain curve by stepping a position through a table of 8192 steps per cycle. Each
 * render first works out where a one-shot ends, then takes one of three ways: the fade or hold
 * after an end, the sample kernel for a wave with a table, or a constant for a flat wave. When a
 * one-shot crosses its end inside a piece, the kernel and the flat path hand the rest over through
 * the shared write cursor. The play state goes from playing over ending to stopped, and start
 * alone leads back.
 */
#include "audio/oscillator/WaveOsc.h"

#include "audio/math/AudioMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

WaveOsc::WaveOsc (const ServiceProvider& provider, const EnumState<WaveOscQuality>* qualityToRead, MonoPort& outputPort)
    : AudioNode (provider),
      quality (qualityToRead),
      output (outputPort),
      audioMath (provider.getService<AudioMath> (ServiceDomain::instance))
{
    unbound.state.constantValue = 1.0f;
    unbound.state.seamValue = 1.0f;
    wave = &unbound;
}

void WaveOsc::setWave (const RenderedWave* newWave, const FloatState* endPhase) noexcept
{
    wave = newWave != nullptr ? newWave : &unbound;
    endPhaseState = endPhase;
}

float WaveOsc::getDisplayPhase() const
{
    // The phase runs on while a one-shot is stopped, so the place where it ended is shown instead.
    if (playState == stopped)
    {
        if (endPhaseState == nullptr)
            return (float) unboundEndPhase;
        return juce::jlimit (minimumEndPhase, (float) unboundEndPhase, endPhaseState->getValue());
    }

    auto fraction = (float) (phase - std::trunc (phase));
    // trunc rounds towards zero: a phase of -1.25 leaves -0.25, which becomes 0.75.
    if (fraction < 0.0f)
        fraction += 1.0f;
    return fraction;
}

float WaveOsc::getOneShotPhase() const
{
    return juce::jlimit (0.0f, 1.0f, (float) oneShotPhase);
}

// The phases are cleared here because start changes the play state alone.
void WaveOsc::stop()
{
    playState = stopped;
    phase = 0.0;
    oneShotPhase = 0.0;
}

double WaveOsc::increment() const noexcept
{
    // Without audio math the increment is 0 and the phase stands still.
    return audioMath != nullptr ? rate / audioMath->getSampleRate() : 0.0;
}

WaveOsc::RetriggerStart WaveOsc::getRetriggerStart() const noexcept
{
    if (! wave->hasTable())
        return { wave->state.constantValue, 0.0f };

    const auto& table = *wave->table;
    const double sampleRate = audioMath != nullptr ? audioMath->getSampleRate() : 1.0;
    // A rate of 0 makes the quotient infinite, and so the slope 0.
    const auto samplesPerCycle = std::max (1e-12f, (float) (sampleRate / rate));
    // Table steps per sample times the height of the first step: at 48000 Hz and rate 2 a cycle
    // has 24000 samples, so one sample covers 8192 / 24000, about 0.34 steps.
    return { table[0], (float) tableSize / samplesPerCycle * (table[1] - table[0]) };
}

void WaveOsc::updateEnd() noexcept
{
    if (endPhaseState != nullptr)
    {
        // NaN compares false and so falls back to the minimum.
        endPhase = (double) std::max (minimumEndPhase, endPhaseState->getValue());
        // The end lies 128 steps, or 1/64 cycle, early, which is the length of the fade, so the
        // fade is done at the end phase itself. An end phase of 0.5 gives 32.5 * 8192 - 128 =
        // 266112.
        endPosition = (endPhase + positionOffset) * tableSize - endLead;
    }
    else
    {
        endPhase = unboundEndPhase;
        endPosition = unboundEndPosition;
    }
}

void WaveOsc::render (int count)
{
    count = std::min (count, MonoPort::size);
    if (count <= 0)
        return;

    updateEnd();
    wrappedPhase = phase - std::floor (phase);

    // After the end the kernel no longer runs: a fade goes on from where the last piece left it,
    // and a stopped one-shot holds its end value.
    if (oneShot && playState != playing)
    {
        writeCursor = output.channel (0);
        output.perSample = true;
        renderEnd (count, count);
    }
    else if (wave->hasTable())
    {
        output.perSample = true;
        writeCursor = output.channel (0);

        const bool cubic = quality == nullptr || quality->getIndex() != 0;
        if (oneShot)
            cubic ? runKernel<true, true> (count) : runKernel<true, false> (count);
        else
            cubic ? runKernel<false, true> (count) : runKernel<false, false> (count);
    }
    else
    {
        renderConstant (wave->state.constantValue, count);
    }

    lastValue = output.channel (0)[output.perSample ? count - 1 : 0];
}

template <bool OneShot, bool Cubic>
void WaveOsc::runKernel (int count)
{
    const double inc = increment();
    const double step = inc * tableSize;
    // The offset keeps the position at or above 0 for phases down to -32, so the integer cast
    // below rounds down. Being whole cycles, it drops out again under the table mask.
    double position = (phase + positionOffset) * tableSize;

    const float* table = wave->table->data();
    const Math::CubicSegment* segments = wave->segments->data();
    float* out = writeCursor;
    int i = 0;

#if defined(__SSE2__)
    // Four samples at a time while every index of the piece fits 32 bits and,
    // for a one-shot, the end lies beyond the four: the positions still
    // advance one step at a time, and every value takes the same operations
    // as below, lane by lane.
    if constexpr (Cubic)
    {
        constexpr double indexLimit = 2147483647.0;
        if (position >= 0.0 && step >= 0.0 && position + (count + 4) * step < indexLimit)
        {
            const __m128i tableMaskLanes = _mm_set1_epi32 (tableMask);
            for (; i + 4 <= count; i += 4)
            {
                const double p0 = position, p1 = p0 + step, p2 = p1 + step, p3 = p2 + step;
                const double next = p3 + step;
                // With a step of at least 0, next is the furthest of the positions reached, so one
                // test covers all four samples. The loop below then finds the exact one.
                if constexpr (OneShot)
                    if (next >= endPosition)
                        break;

                const __m128d low = _mm_set_pd (p1, p0), high = _mm_set_pd (p3, p2);
                const __m128i lowIndex = _mm_cvttpd_epi32 (low), highIndex = _mm_cvttpd_epi32 (high);
                const __m128 fraction = _mm_movelh_ps (_mm_cvtpd_ps (_mm_sub_pd (low, _mm_cvtepi32_pd (lowIndex))),
                                                       _mm_cvtpd_ps (_mm_sub_pd (high, _mm_cvtepi32_pd (highIndex))));
                alignas (16) int masked[4];
                _mm_store_si128 (reinterpret_cast<__m128i*> (masked),
                                 _mm_and_si128 (_mm_unpacklo_epi64 (lowIndex, highIndex), tableMaskLanes));

                // Each load reads four floats from a onwards, so a segment's a, b, c and d must
                // lie side by side in that order. The transpose then gives one register per
                // coefficient.
                __m128 a = _mm_loadu_ps (&segments[masked[0]].a);
                __m128 b = _mm_loadu_ps (&segments[masked[1]].a);
                __m128 c = _mm_loadu_ps (&segments[masked[2]].a);
                __m128 d = _mm_loadu_ps (&segments[masked[3]].a);
                _MM_TRANSPOSE4_PS (a, b, c, d);
                const __m128 value = _mm_add_ps (
                    _mm_mul_ps (_mm_add_ps (_mm_mul_ps (_mm_add_ps (_mm_mul_ps (a, fraction), b), fraction), c), fraction), d);
                _mm_storeu_ps (out, value);
                out += 4;
                position = next;
            }
        }
    }
#endif

    // Takes what the lanes leave: the last samples of a piece, those around a one-shot end, and
    // all of them without the cubic quality or the lanes.
    for (; i < count; ++i)
    {
        // 64 bits: a stopped one-shot phase keeps growing.
        const auto index = (int64_t) position;
        const auto masked = (int) (index & tableMask);

        if constexpr (Cubic)
            *out++ = segments[masked].valueAt ((float) (position - (double) index));
        else
            *out++ = table[masked];

        position += step;

        if constexpr (OneShot)
        {
            // The test follows the write, so the fade has a sample to start from. With a count of
            // 64 and the end reached at i = 20, 43 samples go to renderEnd.
            if (position >= endPosition)
            {
                writeCursor = out;
                beginEnd();
                renderEnd (count, count - i - 1);
                return;
            }
        }
    }

    writeCursor = out;
    phase += count * inc;
    oneShotPhase = std::min (endPhase, oneShotPhase + count * inc);
}

void WaveOsc::beginEnd()
{
    const float* samples = output.channel (0);
    // The fade starts at the last sample written in this piece, which avoids a jump; if there is
    // none, at the port's first sample.
    fadeStart = output.perSample && writeCursor > samples ? writeCursor[-1] : samples[0];
    fadeProgress = 0.0;
    playState = ending;
}

float WaveOsc::endValue() const noexcept
{
    if (endPhaseState == nullptr)
        return wave->state.seamValue;

    float value = wave->state.constantValue;
    if (wave->hasTable())
    {
        // The fraction comes from the unmasked index, so an end phase of 1
        // reads the start of the next cycle.
        const double scaled = endPhase * tableSize;
        const auto index = std::max ((int64_t) 0, (int64_t) scaled);
        value = (*wave->segments)[(int) (index & tableMask)].valueAt ((float) (scaled - (double) index));
    }

    // An end value of 0.95 is held as 1, while 0.9 itself stays as it is. The seam value returned
    // above is not snapped.
    if (value > snapThreshold)
        return 1.0f;
    if (value < -snapThreshold)
        return -1.0f;
    return value;
}

void WaveOsc::renderEnd (int count, int remaining)
{
    const float end = endValue();
    const double inc = increment();

    if (wave->hasTable() && playState == ending)
    {
        float* out = writeCursor;
        for (int i = 0; i < remaining; ++i)
        {
            // At 1/6400 cycle per sample each step adds 0.01, so the fade takes about 100 samples.
            // The clamp makes the rest of the piece hold the end value.
            fadeProgress = std::min (1.0, fadeProgress + fadeSpeed * inc);
            *out++ = (end - fadeStart) * (float) fadeProgress + fadeStart;
        }
        writeCursor = out;

        // A fade longer than the piece stays in the ending state, and the next render goes on with
        // it.
        if (fadeProgress >= 1.0)
            playState = stopped;
    }
    else if (wave->hasTable())
    {
        if (remaining < count)
        {
            std::fill (writeCursor, writeCursor + remaining, end);
            writeCursor += remaining;
        }
        else
        {
            output.setConstant (end);
        }
    }
    else
    {
        playState = stopped;
        output.setConstant (end);
    }

    oneShotPhase = endPhase;
    // Advances by the whole count, not by the remaining samples: a caller that hands over inside a
    // piece returns without moving the phase itself.
    phase += count * inc;
}

void WaveOsc::renderConstant (float value, int count)
{
    output.setConstant (value);

    const double inc = increment();
    const double step = inc * tableSize;
    const double position = (phase + positionOffset) * tableSize;

    if (oneShot && position + count * step >= endPosition)
    {
        if (playState == playing)
            beginEnd();

        MonoPort::fillConstant (output, count);

        // The samples before the end keep the wave's value.
        int before = 0;
        if (endPosition > position && step > 0.0)
            before = (int) std::min ((double) count, std::floor ((endPosition - position) / step));

        writeCursor = output.channel (0) + before;
        renderEnd (count, count - before);
        return;
    }

    phase += count * inc;
    oneShotPhase = std::min (endPhase, oneShotPhase + count * inc);
}
