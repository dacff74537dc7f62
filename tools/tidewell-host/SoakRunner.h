#pragma once

#include "HostOptions.h"
#include "PluginLoader.h"
#include "SoakInput.h"
#include "TransportPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// The host's soak: a long offline render with everything a DAW session
// throws at a plug-in. A render thread, standing for the host's audio
// thread, runs blocks of random size with generated input, random
// automation of every parameter and random MIDI notes, and checks every
// output sample. The state is saved every few seconds and a saved one is
// restored now and then, by the render thread between two blocks or by the
// message thread while blocks run, as hosts do. Now and then the render
// thread stops at a block boundary, a fresh instance is made from a state
// saved there, and after a host reset of both they continue through the same
// stretch, which must come out sample for sample the same.
//
// Created and started on the message thread; the plug-in's creation and
// deletion stay on the message thread, the blocks on the render thread. The
// owner keeps it, and the plug-in, until onFinished ran.
class SoakRunner
{
public:
    using Finished = std::function<void (const juce::Result&, const juce::String& summary)>;

    SoakRunner (juce::AudioPluginInstance& plugin, PluginLoader& loader, const HostOptions& options);
    ~SoakRunner();

    // Returns at once; `onFinished` is called on the message thread.
    void start (Finished onFinished);

private:
    struct Block;
    struct Stats;

    juce::Result prepare();
    void renderThread();
    juce::Result renderAll();
    juce::Result compareWithRestored (juce::int64& position);

    void makeBlock (Block& block, juce::int64 position, int numSamples);
    // Position -1: a second instance's block, compared rather than checked.
    juce::Result processChecked (juce::AudioPluginInstance& instance, Block& block, juce::AudioBuffer<float>& output,
                                 juce::int64 position);
    juce::Result checkOutput (juce::AudioPluginInstance& instance, const juce::AudioBuffer<float>& buffer,
                              float peakSoFar, juce::int64 position);

    // Work for the message thread: async runs later, sync waits for it
    // (false: the host is quitting and the work was given up).
    void onMessageThread (std::function<void()> work);
    bool onMessageThreadAndWait (std::function<void()> work);

    void saveState();
    void restoreSomeState();

    juce::AudioPluginInstance& plugin;
    PluginLoader& loader;
    const HostOptions& options;
    double sampleRate = 48000.0;

    SoakInput input;
    TransportPlayHead playHead;
    juce::Random random;         // render thread
    juce::Random restorePicks;   // under chunksLock
    std::vector<std::pair<juce::int64, int>> pendingNoteOffs;   // (sample, note)
    Finished onFinished;
    std::thread thread;
    std::atomic<bool> stopping { false };

    // The saved chunks, newest last; a few are kept.
    std::mutex chunksLock;
    std::deque<juce::MemoryBlock> chunks;

    std::atomic<int> saves { 0 }, restores { 0 };
    int comparisons = 0;
    juce::int64 blocks = 0;
    float inputPeak = 0.0f, outputPeak = 0.0f;
};
