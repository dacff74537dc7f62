#pragma once

#include "state/model/EnumStateTraits.h"

#include <array>

// The enumerations the documents hold. Each is stored as its enumerator's
// number (an int); user-visible names come from the editor or the audio
// engine. Enumerators are named only where their meaning is fixed here.
namespace Defs
{
// Loop lengths as fractions of a whole note.
enum class LfoLength : int
{
    eighth = 0,
    quarter = 1,
    half = 2,
    whole = 3
};

// The 16 waves; element i of every per-wave array belongs to wave i.
enum class WaveId : int
{
    first = 0,
    last = 15
};

enum class InputMonitoringSource : int
{
};

// Default end phases of the one-shot loop, per wave.
inline constexpr std::array<float, 16> defaultOneShotEndPhases {
    0.984375f, 0.984375f, 0.984375f, 0.984375f, 0.984375f, 0.984375f, 0.984375f, 0.984375f,
    0.895f, 0.79f, 0.984375f, 0.984375f, 1.0f, 1.0f, 1.0f, 0.984375f
};
} // namespace Defs

// How the loop runs: on the host's tempo grid, or restarted by MIDI notes or
// by the audio trigger's transients, looping or once per restart.
enum class OscControllerBeatRetriggeredSpeedType : int
{
    tempoSynced = 0,
    midiLooping = 1,
    midiOneShot = 2,
    audioLooping = 3,
    audioOneShot = 4
};

enum class WaveOscQuality : int
{
};

enum class OscilloscopeViewMode : int
{
    stereo = 0,
    combined = 1,
    magnitude = 2,
    automatic = 3
};

enum class AudioTriggerProcessorAlgorithm : int
{
};

enum class MidiDevice : int
{
};

enum class MidiChannel : int
{
};

enum class MidiOctave : int
{
};

enum class MidiOctaveNote : int
{
};

enum class LoadingRequester : int
{
    Default = 0,
    Daw = 1,
    PresetManager = 2,
    Unknown = 3
};

enum class InputMonitoringMode : int
{
};

#define TIDEWELL_ENUM_STATE_TRAITS(E, count, defaultIndex)        \
    template <>                                                   \
    struct EnumStateTraits<E>                                     \
    {                                                             \
        static constexpr int numValues = count;                   \
        static constexpr E defaultValue = static_cast<E> (defaultIndex); \
    };

TIDEWELL_ENUM_STATE_TRAITS (Defs::LfoLength, 4, 1)
TIDEWELL_ENUM_STATE_TRAITS (Defs::WaveId, 16, 0)
TIDEWELL_ENUM_STATE_TRAITS (OscControllerBeatRetriggeredSpeedType, 5, 0)
TIDEWELL_ENUM_STATE_TRAITS (WaveOscQuality, 3, 1)
TIDEWELL_ENUM_STATE_TRAITS (OscilloscopeViewMode, 4, 3)
TIDEWELL_ENUM_STATE_TRAITS (AudioTriggerProcessorAlgorithm, 3, 1)
TIDEWELL_ENUM_STATE_TRAITS (MidiDevice, 257, 0)
TIDEWELL_ENUM_STATE_TRAITS (MidiChannel, 17, 0)
TIDEWELL_ENUM_STATE_TRAITS (MidiOctave, 12, 0)
TIDEWELL_ENUM_STATE_TRAITS (MidiOctaveNote, 12, 0)

#undef TIDEWELL_ENUM_STATE_TRAITS
