#pragma once

#include "TransportPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <thread>

// Plays an audio file through the plug-in in a loop, at the pace of a sound
// card, on a thread of its own that stands for the host's audio thread, for
// as long as the editor mode's window is open. Started and stopped on the
// message thread; the blocks hold the plug-in's callback lock, as a host's
// audio callback does.
class LoopPlayer
{
public:
    LoopPlayer (juce::AudioPluginInstance& plugin, int blockSize, double bpm, bool playing);
    ~LoopPlayer();

    // Reads the file, sets the plug-in's main buses to its channels and prepares it.
    juce::Result load (const juce::File& file);
    void start();
    // Waits for the block running now; releases the plug-in's resources.
    void stop();

    juce::int64 getBlocksPlayed() const noexcept { return blocksPlayed.load(); }

private:
    void run();

    juce::AudioPluginInstance& plugin;
    const int blockSize;
    const double bpm;
    const bool playing;
    double sampleRate = 48000.0;

    juce::AudioBuffer<float> input;
    std::unique_ptr<TransportPlayHead> playHead;
    std::thread thread;
    std::atomic<bool> stopping { false };
    std::atomic<juce::int64> blocksPlayed { 0 };
    bool prepared = false;
};
