#pragma once

#include "EngineScenarios.h"
#include "support/KickTrain.h"
#include "support/TestPlayHead.h"

#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>

// The host side of the engine benchmarks: plays a looped drum-and-pad
// recording through any juce::AudioProcessor in blocks of one length at
// 48 kHz, with a transport playing at 120 BPM and, when asked, a MIDI note on
// every beat, as a DAW would. Every processor measured (the engine, the
// pass-throughs, the scalar reference) goes through the same runner, so they
// pay the same host-side copy. The benchmark's thread only.
class BlockRunner
{
public:
    static constexpr double bpm = 120.0;
    // Two seconds: four beats, one kick on each.
    static constexpr int materialLength = 96000;
    static constexpr int beatLength = 24000;
    static constexpr int noteLength = 6000;
    static constexpr int note = 60;

    BlockRunner (int blockSizeToUse, bool withNotes)
        : blockSize (blockSizeToUse), notes (withNotes), buffer (2, blockSizeToUse)
    {
        midi.ensureSize (1024);
    }

    // Kicks on the beats over a quiet pad chord, so that the audio trigger has
    // transients to find and the signal is never silent between them.
    static const juce::AudioBuffer<float>& material()
    {
        static const juce::AudioBuffer<float> recording = []
        {
            KickTrain kicks;
            kicks.rate = EngineScenarios::sampleRate;
            kicks.starts = KickTrain::every (0, beatLength, materialLength / beatLength);
            kicks.padLevel = 0.03f;
            return kicks.render (materialLength);
        }();
        return recording;
    }

    void prepare (juce::AudioProcessor& processor)
    {
        processor.setPlayHead (&head);
        processor.setPlayConfigDetails (2, 2, EngineScenarios::sampleRate, blockSize);
        processor.prepareToPlay (EngineScenarios::sampleRate, blockSize);
    }

    // Loads the next block of the recording, its notes and the transport.
    void nextBlock()
    {
        const auto& source = material();
        for (int done = 0; done < blockSize;)
        {
            const int from = (position + done) % materialLength;
            const int n = std::min (blockSize - done, materialLength - from);
            for (int c = 0; c < 2; ++c)
                buffer.copyFrom (c, done, source, c, from, n);
            done += n;
        }

        midi.clear();
        if (notes)
            addNotes();

        head.play (bpm, ppq, seconds);
        position = (position + blockSize) % materialLength;
        ppq += bpm / 60.0 * blockSize / EngineScenarios::sampleRate;
        seconds += blockSize / EngineScenarios::sampleRate;
    }

    void process (juce::AudioProcessor& processor)
    {
        nextBlock();
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    juce::AudioBuffer<float>& getBuffer() noexcept { return buffer; }
    juce::MidiBuffer& getMidi() noexcept { return midi; }

private:
    // A note on at every beat and its note off a quarter beat later.
    void addNotes()
    {
        const auto addEvery = [this] (int offsetInBeat, const juce::MidiMessage& message)
        {
            const int first = ((offsetInBeat - position % beatLength) + beatLength) % beatLength;
            for (int i = first; i < blockSize; i += beatLength)
                midi.addEvent (message, i);
        };
        addEvery (0, juce::MidiMessage::noteOn (1, note, (juce::uint8) 100));
        addEvery (noteLength, juce::MidiMessage::noteOff (1, note));
    }

    int blockSize;
    bool notes;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    TestPlayHead head;
    int position = 0;
    double ppq = 0.0, seconds = 0.0;
};
