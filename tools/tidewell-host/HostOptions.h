#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// The host's command line, parsed and checked before anything is loaded, so
// that a wrong argument never gets as far as the plug-in. Built once on the
// message thread by HostApplication and read-only afterwards.
struct HostOptions
{
    enum class Mode { info, render, soak, restoreCheck, editor };

    struct NoteOn
    {
        double ppq = 0.0;
        int note = 60;
        int velocity = 100;
    };

    struct ParameterValue
    {
        int index = 0;
        float value = 0.0f;   // normalised, 0..1
    };

    juce::File plugin;
    Mode mode = Mode::render;

    juce::File input, sidechain, output, stateIn, stateOut;
    std::optional<double> sampleRate;   // none: the input file's rate
    int blockSize = 512;
    double bpm = 120.0;
    bool playing = true;
    std::vector<ParameterValue> parameters;
    std::vector<NoteOn> notes;          // sorted by position

    static constexpr double defaultSoakSeconds = 600.0;
    double soakSeconds = defaultSoakSeconds;   // of audio, in soak mode
    int seed = 1;                              // of the soak's random automation and notes, or the restore check's values
    int restoreRounds = 5;                     // of the restore check

    int scalePercent = 100;                    // the host's scale factor for the editor
    juce::File actions, shot;                  // the editor mode's action script and final snapshot

    // Fills `result` from the arguments after the program name; on failure
    // the message names the offending argument.
    static juce::Result parse (const juce::StringArray& args, HostOptions& result);

    static juce::String usage();
};
