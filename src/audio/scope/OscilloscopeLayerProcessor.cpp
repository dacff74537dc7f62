/*
 * Turns a stream of samples into columns of minimum and maximum. Both public fill methods share
 * one template, which first honours a pending reset, then works out a column position and advances
 * it by a fixed step per sample. Slow rates gather several samples per column, fast rates spread
 * one sample over several columns. The position, last column and running pairs persist between
 * calls, so a sweep continues across pieces.
 */
#include "audio/scope/OscilloscopeLayerProcessor.h"

#include "audio/math/AudioMath.h"

#include <cmath>

OscilloscopeLayerProcessor::OscilloscopeLayerProcessor (const ServiceProvider& provider, ScopeColumnBuffer& bufferToFill)
    : AudioNode (provider), buffer (bufferToFill)
{
    audioMath = provider.getService<AudioMath> (ServiceDomain::instance);
}

void OscilloscopeLayerProcessor::fillMono (const float* values, int numSamples, bool oneShot) noexcept
{
    const float* channels[] = { values };
    fill<1> (channels, numSamples, oneShot);
}

void OscilloscopeLayerProcessor::fillStereo (const float* left, const float* right, int numSamples, bool oneShot) noexcept
{
    const float* channels[] = { left, right };
    fill<2> (channels, numSamples, oneShot);
}

double OscilloscopeLayerProcessor::wrap (double value) const noexcept
{
    // fmod keeps the sign, so -1 with 382 columns becomes 381. The last test turns NaN, or a tiny
    // negative value that rounds up to count, into 0.
    const double count = columnCount;
    double wrapped = std::fmod (value, count);
    if (wrapped < 0.0)
        wrapped += count;
    return wrapped < count ? wrapped : 0.0;
}

template <int Channels>
void OscilloscopeLayerProcessor::writeColumns (int first, int last) noexcept
{
    for (int c = juce::jmax (0, first); c <= juce::jmin (last, columnCount - 1); ++c)
        for (int ch = 0; ch < Channels; ++ch)
            buffer.writeColumn (ch, c, pairs[ch].minimum, pairs[ch].maximum);
}

template <int Channels>
void OscilloscopeLayerProcessor::fill (const float* const* channels, int numSamples, bool oneShot) noexcept
{
    // Handled before the early returns, so the picture clears even when no samples are drawn.
    if (buffer.takeResetRequest())
    {
        columnCount = buffer.getUsableColumnCount();
        position = wrap (position);
        lastColumn = juce::jmin (lastColumn, columnCount - 1);
        buffer.clearColumns();
    }

    const double sampleRate = audioMath != nullptr ? audioMath->getSampleRate() : 0.0;
    if (! (sampleRate > 0.0) || numSamples <= 0 || ! std::isfinite (rate))
        return;

    const int count = columnCount;
    const auto finish = [this]
    {
        buffer.setNextColumn (lastColumn + 1);
        buffer.setFraction ((float) (position - std::floor (position)));
    };

    if (! (oneShot && ! restart))
    {
        // A rate of 0 gives an endless loop: the latency shifts nothing.
        const double samplesPerLoop = sampleRate / (double) rate;
        // At 48000 Hz, rate 2, phase 0.5, latency 2400 and 382 columns: (0.5 - 2400 / 24000) * 382
        // = 152.8. A one-shot result stays unwrapped and may be negative, so its sweep starts
        // late.
        position = ((double) phase - (double) latency / samplesPerLoop) * count;
        if (! oneShot)
            position = wrap (position);
    }
    restart = false;

    if (oneShot && position >= count)
        return finish();

    const double step = (double) rate * count / sampleRate;

    if (step < 1.0)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            for (int ch = 0; ch < Channels; ++ch)
            {
                const float v = channels[ch][i];
                auto& pair = pairs[ch];
                pair.minimum = juce::jmin (pair.minimum, v);
                pair.maximum = juce::jmax (pair.maximum, v, pair.minimum);
            }

            const int c = juce::jmin (count - 1, (int) std::trunc (position));
            if (c != lastColumn)
            {
                // The pair spans the samples since the last column change plus this one, then
                // restarts from this one, so neighbouring columns share a sample.
                if (c >= 0 && c < count)
                    for (int ch = 0; ch < Channels; ++ch)
                        buffer.writeColumn (ch, c, pairs[ch].minimum, pairs[ch].maximum);
                lastColumn = c;
                for (int ch = 0; ch < Channels; ++ch)
                    pairs[ch] = { channels[ch][i], channels[ch][i] };
            }

            position += step;
            if (position >= count)
            {
                // The position stays past the end, which stops the next one-shot fill early unless
                // a restart or reset comes first.
                if (oneShot)
                {
                    for (auto& pair : pairs)
                        pair = {};
                    break;
                }
                lastColumn = -1;
                position -= count;
            }
        }
        return finish();
    }

    int first = 0;
    if (! oneShot && (double) count < numSamples * step)
    {
        // The piece sweeps the display more than once: only the samples of
        // the last sweep can still be seen.
        const int kept = (int) std::trunc (count / step) + 2;
        if (kept < numSamples)
        {
            // With 382 columns, step 4 and 512 samples, kept is 97 and first is 415. The position
            // jumps over the skipped samples, and lastColumn sits just before it so that no gap is
            // filled.
            first = numSamples - kept;
            position = wrap (position + first * step);
            lastColumn = (int) std::trunc (position) - 1;
        }
    }

    for (int i = first; i < numSamples; ++i)
    {
        const int end = juce::jmin (count - 1, (int) std::trunc (position));
        // Written before the pair takes this sample, so columns passed over since the last one
        // hold the earlier value.
        writeColumns<Channels> (lastColumn + 1, end);
        lastColumn = end;
        for (int ch = 0; ch < Channels; ++ch)
            pairs[ch] = { channels[ch][i], channels[ch][i] };

        position += step;
        if (position >= count)
        {
            // Fills the rest of the row now, because lastColumn restarts at -1 and would forget
            // the gap.
            writeColumns<Channels> (lastColumn + 1, count - 1);
            if (oneShot)
            {
                lastColumn = count - 1;
                for (auto& pair : pairs)
                    pair = {};
                break;
            }
            lastColumn = -1;
            position -= count;
        }
    }
    finish();
}
