#pragma once

#include "plugin_state/RenderedWave.h"
#include "plugin_state/WavePoint.h"
#include "state/BoolState.h"
#include "state/DocumentEnums.h"
#include "state/FloatState.h"
#include "state/IntBasedState.h"

#include <array>
#include <memory>
#include <vector>

// The document members the modulation reads, with the document's
// construction values, and the 16 rendered waves. The processor owns one and
// reads it in place of the plug-in document until the document exists; then
// the processor binds the document's members instead and this goes.
//
// Until then every wave is flat at 1 (the signal passes unchanged): a wave
// without points renders to 0, which at full mix would halve the signal.
// Changed on the thread that prepares the processor, or by host automation
// when the audio queue runs at the start of a block; never within a block.
class ModulationStates
{
public:
    static constexpr int numWaves = 16;

    ModulationStates();

    EnumState<Defs::LfoLength> loopLength { Defs::LfoLength::quarter };
    EnumState<Defs::WaveId> usedWave { Defs::WaveId::first };
    EnumState<OscControllerBeatRetriggeredSpeedType> speedType { OscControllerBeatRetriggeredSpeedType::tempoSynced };
    BoolState triggerSmoothing { true };
    FloatState mix { 1.0f, 1.0f };
    BoolState bandOn { false };
    FloatState bandFrequency { 0.5f, 0.5f };
    BoolState bandSolo { false };
    EnumState<WaveOscQuality> quality { static_cast<WaveOscQuality> (1) };

    // Per wave: the one-shot end phase (at its default) and the rendered form.
    FloatState& oneShotEndPhase (int wave) { return *endPhases[(size_t) clampWave (wave)]; }
    RenderedWave& waveData (int wave) { return waveDatas[(size_t) clampWave (wave)]; }

    // Renders new points into one wave (allocating its tables the first time).
    void setWavePoints (int wave, const std::vector<WavePoint>& points);

    // Sets a leaf through its modifier, so that its listeners hear it.
    template <typename State, typename Value>
    static void set (State& state, Value value)
    {
        state.getSimpleModifier().set (value, StateUpdateContext::ofKind (StateUpdateContext::audioChange));
    }

    static int clampWave (int wave) noexcept { return wave < 0 ? 0 : (wave >= numWaves ? numWaves - 1 : wave); }

private:
    std::array<std::unique_ptr<FloatState>, numWaves> endPhases;
    std::array<RenderedWave, numWaves> waveDatas;
};
