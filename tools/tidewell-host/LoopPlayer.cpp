/*
 * Feeds a file held wholly in memory through the plug-in, block after block, on a thread that
 * sleeps between blocks to keep real time. A successful load must come before start, since it
 * supplies the samples, sample rate and play head that the thread uses. While the thread runs, the
 * stop flag and the block count are the atomics through which it and the message thread
 * communicate.
 */
#include "LoopPlayer.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <chrono>

namespace
{
constexpr double maxInputSeconds = 600.0;
}

LoopPlayer::LoopPlayer (juce::AudioPluginInstance& p, int block, double tempo, bool isPlaying)
    : plugin (p), blockSize (block), bpm (tempo), playing (isPlaying)
{
}

LoopPlayer::~LoopPlayer()
{
    stop();
}

juce::Result LoopPlayer::load (const juce::File& file)
{
    if (! file.existsAsFile())
        return juce::Result::fail ("audio file not found: " + file.getFullPathName());

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr || reader->numChannels < 1 || reader->lengthInSamples < 1)
        return juce::Result::fail ("cannot read audio file " + file.getFullPathName()
                                   + " (not a readable WAV, AIFF, FLAC or Ogg file with audio in it)");
    if (reader->sampleRate < 8000.0 || reader->sampleRate > 768000.0)
        return juce::Result::fail ("unsupported sample rate " + juce::String (reader->sampleRate) + " of " + file.getFullPathName());
    // Also keeps the casts to int below in range: at the highest rate let through, 600 s * 768000
    // Hz is 460,800,000 samples, and an int holds about 2.1 billion.
    if ((double) reader->lengthInSamples > maxInputSeconds * reader->sampleRate)
        return juce::Result::fail ("the editor mode loops at most 10 minutes of audio: " + file.getFullPathName());

    sampleRate = reader->sampleRate;
    input.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    if (! reader->read (&input, 0, (int) reader->lengthInSamples, 0, true, true))
        return juce::Result::fail ("cannot read audio file " + file.getFullPathName());

    // The main buses as the file's channels where the plug-in takes them,
    // its side-chain off; otherwise its own layout, fed what fits.
    auto layout = plugin.getBusesLayout();
    if (! layout.inputBuses.isEmpty() && ! layout.outputBuses.isEmpty())
    {
        const auto set = juce::AudioChannelSet::canonicalChannelSet (input.getNumChannels());
        layout.inputBuses.getReference (0) = set;
        layout.outputBuses.getReference (0) = set;
        for (int bus = 1; bus < layout.inputBuses.size(); ++bus)
            layout.inputBuses.getReference (bus) = juce::AudioChannelSet::disabled();
        // After a refusal, the second try leaves the side-chains as the plug-in has them and
        // changes the main buses alone. Its result isn't checked, because run copies just the
        // channels that fit.
        if (! plugin.setBusesLayout (layout))
        {
            for (int bus = 1; bus < layout.inputBuses.size(); ++bus)
                layout.inputBuses.getReference (bus) = plugin.getBusesLayout().inputBuses[bus];
            plugin.setBusesLayout (layout);
        }
    }

    playHead = std::make_unique<TransportPlayHead> (sampleRate, bpm, playing);
    plugin.setPlayHead (playHead.get());
    plugin.setNonRealtime (false);
    plugin.prepareToPlay (sampleRate, blockSize);
    prepared = true;
    return juce::Result::ok();
}

void LoopPlayer::start()
{
    // Cleared before the thread exists; a flag still set by an earlier stop would end run at once.
    stopping = false;
    thread = std::thread ([this] { run(); });
}

void LoopPlayer::stop()
{
    stopping = true;
    // The thread must have ended before releaseResources, or a block could run on a released
    // plug-in. The two tests let stop be called twice or without start.
    if (thread.joinable())
        thread.join();
    if (prepared)
    {
        plugin.releaseResources();
        plugin.setPlayHead (nullptr);
        prepared = false;
    }
}

void LoopPlayer::run()
{
    juce::Thread::setCurrentThreadName ("tidewell-host audio");
    const int channels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels(), 1);
    juce::AudioBuffer<float> buffer (channels, blockSize);
    juce::MidiBuffer midi;
    const auto blockTime = std::chrono::duration<double> (blockSize / sampleRate);
    auto next = std::chrono::steady_clock::now();
    int position = 0;

    while (! stopping)
    {
        buffer.clear();
        for (int done = 0; done < blockSize;)
        {
            // A chunk ends with the block or the file, whichever comes first. With blocks of 512
            // and a file of 1000 samples, the second block takes 488, wraps to 0 and takes 24
            // more.
            const int chunk = juce::jmin (blockSize - done, input.getNumSamples() - position);
            for (int c = 0; c < juce::jmin (channels, input.getNumChannels()); ++c)
                buffer.copyFrom (c, done, input, c, position, chunk);
            done += chunk;
            position = (position + chunk) % input.getNumSamples();
        }

        {
            const juce::ScopedLock lock (plugin.getCallbackLock());
            plugin.processBlock (buffer, midi);
        }
        midi.clear();
        playHead->advance (blockSize);
        ++blocksPlayed;

        // Counting from the previous deadline, not from now, keeps processing time from adding up
        // as drift. After a late block the sleep returns at once until the loop has caught up.
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration> (blockTime);
        std::this_thread::sleep_until (next);
    }
}
