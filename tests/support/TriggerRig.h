#pragma once

#include "audio/processor/AllPorts.h"
#include "audio/processor/AudioProcessor.h"
#include "audio/trigger/AudioTriggerProcessor.h"

#include <vector>

// The product processor with its audio trigger exposed and the trigger's
// note events recorded at their sample in the whole run, for the trigger's
// tests. Runs a prepared signal through processBlock in host blocks of a
// given size and keeps the MIDI and the output the blocks carried out.
class TriggerRig : public AudioProcessor
{
public:
    struct Onset
    {
        juce::int64 sample;
        int note, velocity;
    };

    struct Midi
    {
        juce::int64 sample;
        juce::MidiMessage message;
    };

    explicit TriggerRig (double rate, bool sideChain = false)
    {
        if (sideChain)
        {
            auto layout = getBusesLayout();
            layout.inputBuses.getReference (1) = juce::AudioChannelSet::stereo();
            setBusesLayout (layout);
        }
        prepareToPlay (rate, 4096);
    }

    AudioTriggerProcessor& trigger()
    {
        return *static_cast<AudioTriggerProcessor*> (
            serviceProvider->getService<AbstractAudioTriggerProcessor> (ServiceDomain::audio));
    }
    AudioTriggerSettings& settings() { return trigger().getSettings(); }
    AllPorts& allPorts() { return *ports; }
    int latency() const { return getComputedLatency(); }

    // Runs signal[from, to) in blocks of blockSize samples.
    void run (const juce::AudioBuffer<float>& signal, int blockSize, int from = 0, int to = -1)
    {
        if (to < 0)
            to = signal.getNumSamples();
        juce::AudioBuffer<float> block (getTotalNumInputChannels(), blockSize);
        juce::MidiBuffer midi;

        for (int start = from; start < to; start += blockSize)
        {
            const int n = std::min (blockSize, to - start);
            block.setSize (block.getNumChannels(), n, false, false, true);
            block.clear();
            for (int c = 0; c < std::min (block.getNumChannels(), signal.getNumChannels()); ++c)
                block.copyFrom (c, 0, signal, c, start, n);

            midi.clear();
            processBlock (block, midi);
            output.insert (output.end(), block.getReadPointer (0), block.getReadPointer (0) + n);
            for (const auto m : midi)
                midiOut.push_back ({ samplesDone + m.samplePosition, m.getMessage() });
            samplesDone += n;
        }
    }

    std::vector<juce::int64> onsetSamples() const
    {
        std::vector<juce::int64> result;
        for (const auto& o : onsets)
            result.push_back (o.sample);
        return result;
    }

    std::vector<Onset> onsets;
    std::vector<Midi> midiOut;
    std::vector<float> output; // channel 0 of every processed block
    juce::int64 samplesDone = 0;

protected:
    void preProcessSubBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int offset, int length) override
    {
        subBlockOffset = offset;
        AudioProcessor::preProcessSubBlock (buffer, midi, offset, length);
    }

    void handleNoteEvent (const NoteEvent& event) override
    {
        if (event.source == NoteEvent::audioTrigger)
            onsets.push_back ({ samplesDone + subBlockOffset + event.position, event.note, event.velocity });
        AudioProcessor::handleNoteEvent (event);
    }

private:
    int subBlockOffset = 0;
};
