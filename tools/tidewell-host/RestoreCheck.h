#pragma once

#include "HostOptions.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

// The host's restore check: what a plug-in validator does to a plug-in's
// state, from a thread of its own as validators do. Each round sets every
// automatable parameter to random values, saves the state and restores it
// (the reference: once settled, the values a restore of that state gives),
// then sets other random values, restores the saved state again and reads
// every parameter at once: each must be within 0.1 of the reference. Every
// other round holds the message manager's lock around the restore and the
// reads, as JUCE's VST3 host does, so the message thread cannot help.
//
// Created and started on the message thread, which keeps running its loop
// (the plug-in's timer); the rounds run on the check's thread. The owner
// keeps it, and the plug-in, until onFinished ran.
class RestoreCheck
{
public:
    using Finished = std::function<void (const juce::Result&, const juce::String& summary)>;

    RestoreCheck (juce::AudioPluginInstance& plugin, const HostOptions& options);
    ~RestoreCheck();

    // Returns at once; `onFinished` is called on the message thread.
    void start (Finished onFinished);

private:
    juce::Result runRounds();
    juce::Result runRound (int round);

    void setRandomValues (juce::Random& random);
    std::vector<float> readValues() const;
    void restore (const juce::MemoryBlock& state, bool lockMessageThread, std::vector<float>& readAtOnce);
    // A block, then time for the message thread's timer: the plug-in has
    // taken in whatever was sent to it.
    void settle();

    juce::AudioPluginInstance& plugin;
    const HostOptions& options;
    std::vector<juce::AudioProcessorParameter*> parameters;   // automatable, without the wrapper's bypass
    Finished onFinished;
    std::thread thread;
    std::atomic<bool> stopping { false };
};
