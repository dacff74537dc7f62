#pragma once

#include "audio/trigger/AudioTriggerSettings.h"
#include "audio/oscillator/OscControllerBeatRetriggered.h"

#include <array>

// The axes of the engine benchmarks. Every scenario the benchmark files
// register is generated from these tables, so a new mode is one more row.
namespace EngineScenarios
{
constexpr double sampleRate = 48000.0;

// Host block lengths: a small low-latency buffer, the engine's sub-block and a
// long buffer that the block loop cuts into eight sub-blocks.
constexpr std::array<int, 3> blockSizes { 64, 512, 4096 };

struct Trigger
{
    const char* name;
    int algorithm;
};

// The audio trigger's three flux envelopes.
constexpr std::array<Trigger, 3> triggers { {
    { "2band", AudioTriggerSettings::twoBands },
    { "3band", AudioTriggerSettings::threeBands },
    { "8band", AudioTriggerSettings::eightBands },
} };

struct SpeedType
{
    const char* name;
    OscControllerBeatRetriggeredSpeedType type;
    bool audioTriggered;
};

// Every way the loop runs. The audio-triggered ones are crossed with the
// trigger algorithms; the others do not run the trigger.
constexpr std::array<SpeedType, 5> speedTypes { {
    { "synced", OscControllerBeatRetriggeredSpeedType::tempoSynced, false },
    { "midi-loop", OscControllerBeatRetriggeredSpeedType::midiLooping, false },
    { "midi-shot", OscControllerBeatRetriggeredSpeedType::midiOneShot, false },
    { "audio-loop", OscControllerBeatRetriggeredSpeedType::audioLooping, true },
    { "audio-shot", OscControllerBeatRetriggeredSpeedType::audioOneShot, true },
} };

struct BandMode
{
    const char* name;
    bool on;
    bool solo;
};

constexpr std::array<BandMode, 3> bandModes { {
    { "band:off", false, false },
    { "band:on", true, false },
    { "band:solo", true, true },
} };
} // namespace EngineScenarios
