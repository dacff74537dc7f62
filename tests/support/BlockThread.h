#pragma once

#include "support/AudioThreadGuard.h"
#include "support/TestPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>

// A host's audio thread for one prepared processor: blocks of varying size,
// a sine on the main input and the side-chain, the transport playing at
// 120 bpm, run on a thread of their own under the processor's callback lock
// (as JUCE's plug-in clients hold it) until the object goes. The blocks are
// counted with AudioThreadGuard (all but the first two); the test thread stands for the host's
// message thread.
class BlockThread
{
public:
    static constexpr double rate = 48000.0;
    static constexpr int maximumBlock = 2048;
    static constexpr int settleBlocks = 2;   // run before the constructor returns, not counted

    explicit BlockThread (juce::AudioProcessor& p) : processor (p)
    {
        processor.setPlayHead (&head);
        processor.prepareToPlay (rate, maximumBlock);
        midi.ensureSize (1024);
        thread = std::thread ([this] { run(); });
        waitForBlocks (settleBlocks);
    }

    ~BlockThread() { stop(); }

    BlockThread (const BlockThread&) = delete;
    BlockThread& operator= (const BlockThread&) = delete;

    // Returns once `count` more blocks have run.
    void waitForBlocks (int count)
    {
        const int until = blocks.load() + count;
        while (blocks.load() < until && ! stopping.load())
            std::this_thread::yield();
    }

    void stop()
    {
        stopping = true;
        if (thread.joinable())
            thread.join();
    }

    int blockCount() const { return blocks.load(); }
    std::int64_t allocationCount() const { return allocations.load(); }
    std::int64_t lockCount() const { return locks.load(); }

private:
    void run()
    {
        static constexpr int sizes[] = { 32, 512, 1300, 64, 2048, 511 };
        juce::AudioBuffer<float> buffer (processor.getTotalNumInputChannels() > 2 ? 4 : 2, maximumBlock);
        double ppq = 0.0;
        std::int64_t sample = 0;

        while (! stopping.load())
        {
            const int n = sizes[(size_t) blocks.load() % std::size (sizes)];
            buffer.setSize (buffer.getNumChannels(), n, false, false, true);
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                for (int i = 0; i < n; ++i)
                    buffer.setSample (ch, i, 0.5f * std::sin (0.003f * (float) (sample + i) * (float) (ch + 1)));
            midi.clear();
            head.play (120.0, ppq);
            ppq += 2.0 * n / rate;
            sample += n;

            // The client's lock is taken before our code runs: not counted.
            const juce::ScopedLock clientLock (processor.getCallbackLock());
            AudioThreadGuard::Scope scope;
            processor.processBlock (buffer, midi);
            // The first blocks may start the transport and settle the latency.
            if (blocks.load() >= settleBlocks)
            {
                allocations += scope.counts().allocations;
                locks += scope.counts().locks;
            }
            ++blocks;
        }
    }

    juce::AudioProcessor& processor;
    TestPlayHead head;
    juce::MidiBuffer midi;
    std::thread thread;
    std::atomic<bool> stopping { false };
    std::atomic<int> blocks { 0 };
    std::atomic<std::int64_t> allocations { 0 }, locks { 0 };
};
