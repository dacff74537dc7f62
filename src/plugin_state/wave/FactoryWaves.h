#pragma once

#include "plugin_state/wave/WavePoint.h"

#include <juce_core/juce_core.h>

#include <vector>

class PluginState;

// The 16 factory waves and their one-shot end phases, read from the readable
// source built into the library (resources/factory-waves.json). The default
// document gets its waves from here until the built-in preset bank exists.
// Parsing allocates: message thread (or any thread that builds documents).
class FactoryWaves
{
public:
    static constexpr int numWaves = 16;

    struct Wave
    {
        juce::String name;
        float endPhase = 1.0f;
        std::vector<WavePoint> points; // in index order
    };

    // Reads the JSON text: {"waves": [{"name", "endPhase", "points": [{"x",
    // "y", "f"} ...]} ...]}, exactly 16 waves, each passing WaveValidation
    // and with an end phase in 0..1. Nothing is returned on a failure.
    static juce::Result parse (const juce::String& json, std::vector<Wave>& waves);

    // The built-in source, parsed once.
    static const std::vector<Wave>& getBuiltIn();

    // Gives the document the factory waves (in index order) and end phases.
    static juce::Result applyTo (PluginState& document, const std::vector<Wave>& waves = getBuiltIn());
};
