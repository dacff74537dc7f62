/*
 * Keeps one transport position, in quarter notes and in seconds, in step with the two ramps that
 * hold it sample by sample. setSampleRate sizes the ramps; beginBlock then reads the host for a
 * block, prepareSubBlock fills the ramps where the block was too large for them, and advance moves
 * position and ramps on together. While the host is stopped beginBlock leaves the position alone,
 * so it runs on by advance only.
 */
#include "audio/math/AudioMath.h"

#include <cmath>

AudioMath::AudioMath (const ServiceProvider& provider)
    : ServiceProviderCarrier (provider)
{
    // The "MasterPolyphony" preference is read here once the preference
    // store exists; until then the default stands.
    setSampleRate (44100.0, defaultBlockSize);
}

AudioMath::~AudioMath() = default;

void AudioMath::setSampleRate (double rate, int newBlockSize)
{
    // Written as a negation so that NaN is refused too.
    if (! (rate > 0.0) || ! std::isfinite (rate))
        return;

    newBlockSize = std::max (0, newBlockSize);
    const bool rateChanged = rate != sampleRate;
    if (! rateChanged && newBlockSize == blockSize)
        return;

    blockSize = newBlockSize;
    sampleRate = rate;
    sampleRateFloat = (float) rate;
    inverseRate = 1.0 / rate;
    inverseRateFloat = (float) inverseRate;

    historyLength = (int) std::ceil (rate * historySeconds);
    // At 44100 Hz with blocks of 4096 this is 706 + 12288 = 12994 values, where beginBlock asks
    // for 706 + 8192. Smaller blocks are sized as 4096.
    const int capacity = historyLength + 3 * std::max (blockSize, defaultBlockSize);
    ppqRamp.resize (capacity, historyLength);
    secondsRamp.resize (capacity, historyLength);

    if (rateChanged)
        notifyListeners();
}

void AudioMath::beginBlock (juce::AudioPlayHead* playHead, bool tempoScaledByDenominator,
                            int numSamples, int newOffsetB)
{
    numSamples = std::max (0, numSamples);

    double denominator = 4.0, hostTempo = 0.0, hostPpq = 0.0, hostSeconds = 0.0;
    bool hostPlaying = false;

    if (playHead != nullptr)
    {
        if (const auto position = playHead->getPosition())
        {
            // Stands when the host gives a position without a usable tempo; with no position at
            // all the tempo stays 0 and is raised to 1 below.
            hostTempo = 120.0;
            if (const auto signature = position->getTimeSignature())
                denominator = signature->denominator;
            // A value that is not a number counts as absent.
            if (const auto bpm = position->getBpm(); bpm && std::isfinite (*bpm))
                hostTempo = *bpm;
            if (const auto quarters = position->getPpqPosition(); quarters && std::isfinite (*quarters))
                hostPpq = *quarters;
            if (const auto time = position->getTimeInSeconds(); time && std::isfinite (*time))
                hostSeconds = *time;
            hostPlaying = position->getIsPlaying();
        }
    }

    const bool justStarted = hostPlaying && ! playing;
    playing = hostPlaying;

    tempo = std::max (1.0, hostTempo);
    // In floating point: x/2 and x/1 signatures must not collapse to 1 bpm.
    if (tempoScaledByDenominator)
        tempo = std::max (1.0, std::abs (denominator / 4.0) * tempo);

    const bool offsetChanged = newOffsetB != offsetB;
    offsetB = newOffsetB;

    if (playing)
    {
        // Turns the offset into quarter notes: 441 samples at 44100 Hz and 120 bpm move the
        // position back by 0.02.
        const double target = hostPpq - tempo / 60.0 * (offsetB * inverseRate);
        // The upper limit of 0.001 quarter notes is 0.5 ms at 120 bpm, about 22 samples at 44100
        // Hz.
        const double drift = std::abs (target - ppq);
        // Small drifts are left to the running ramps.
        if (justStarted || offsetChanged || drift > 0.001 || drift < 1e-10)
            ppq = target;
        seconds = hostSeconds - offsetB * inverseRate;
    }

    // Comes after tempo and position are set, because the history line is drawn from both.
    if (justStarted)
        rebuildHistory();

    // The whole block goes into the ramps when it fits beside the history;
    // otherwise the sub-blocks fill them one by one.
    const int count = 2 * numSamples;
    blockFilled = count + historyLength <= ppqRamp.size();
    if (blockFilled)
    {
        ppqRamp.beginBlock (ppq, ppqSlope(), count, numSamples);
        secondsRamp.beginBlock (seconds, inverseRate, count, numSamples);
    }
    else
    {
        ppqRamp.beginBlock (ppq, ppqSlope(), 0, numSamples);
        secondsRamp.beginBlock (seconds, inverseRate, 0, numSamples);
    }
}

void AudioMath::prepareSubBlock (int numSamples) noexcept
{
    if (blockFilled || numSamples <= 0)
        return;

    // Fills from the position advance has reached, so a sub-block must be prepared after the one
    // before it was advanced over.
    const int count = std::min (2 * numSamples, ppqRamp.size() - historyLength);
    ppqRamp.fillFromRead (ppq, ppqSlope(), count);
    secondsRamp.fillFromRead (seconds, inverseRate, count);
}

void AudioMath::advance (int count) noexcept
{
    if (count == 0)
        return;

    ppqRamp.advance (count);
    secondsRamp.advance (count);
    // At 120 bpm and 44100 Hz, 22050 samples add one quarter note.
    ppq += tempo / 60.0 * count * inverseRate;
    seconds += count * inverseRate;
}

void AudioMath::reset() noexcept
{
    ppq = 0.0;
    seconds = 0.0;
    offsetB = 0;
    // Keeps prepareSubBlock idle until the next beginBlock decides anew.
    blockFilled = true;
    rebuildHistory();
}

void AudioMath::rebuildHistory() noexcept
{
    ppqRamp.rebuildHistory (ppq, ppqSlope(), historyLength);
    secondsRamp.rebuildHistory (seconds, inverseRate, historyLength);
}

void AudioMath::addListener (AbstractListener* listener)
{
    AbstractBroadcaster<SamplerateListener>::addListener (listener);
    listener->sampleRateChanged (sampleRate);
}

void AudioMath::notifyListeners()
{
    const double rate = sampleRate;
    callListenersWith ([rate] (SamplerateListener& listener) { listener.sampleRateChanged (rate); });
}
