#pragma once

#include "HostOptions.h"
#include "TransportPlayHead.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

// Bounces an audio file through a loaded plug-in the way a DAW exports a
// track: it sets the bus layout from the files, restores the saved state,
// applies parameter values, then feeds the file (and the side-chain file)
// block by block with a running transport and the given MIDI notes, writes
// the output as 32-bit float WAV and saves the state afterwards.
//
// Everything runs on the calling thread (the message thread), which also
// stands for the audio thread; the plug-in is put in offline mode so that
// nothing it does on its own timer depends on the speed of the render.
class FileRenderer
{
public:
    FileRenderer (juce::AudioPluginInstance& plugin, const HostOptions& options);

    juce::Result run();

private:
    struct TimedEvent
    {
        juce::int64 sample;
        juce::MidiMessage message;
    };

    juce::Result openInputs();
    juce::Result applyBusLayout();
    juce::Result restoreState();
    juce::Result applyParameters();
    // Prepares the plug-in, bounces, saves the state, releases the plug-in.
    juce::Result render (double sampleRate);
    juce::Result bounce (TransportPlayHead& playHead, double sampleRate);
    juce::Result saveState();

    std::vector<TimedEvent> scheduleNotes (double sampleRate) const;

    // Where channel `channel` of input bus `bus` (0 main, 1 side-chain) goes in the process buffer.
    int inputChannelIndex (int bus, int channel) const;

    juce::AudioPluginInstance& plugin;
    const HostOptions& options;

    juce::AudioFormatManager audioFormats;
    std::unique_ptr<juce::AudioFormatReader> input, sidechain;
    bool feedSidechain = false;
    bool channelsInOrder = false;   // the plug-in's own fixed layout, fed channel by channel
};
