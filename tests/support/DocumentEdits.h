#pragma once

#include "plugin_state/document/PluginState.h"
#include "state/modify/StateUpdateContext.h"

#include <vector>

// Test-side edits of a processor's audio document, made through each leaf's
// modifier as the audio queue's update tasks make them, so that the
// processor's listeners hear them. Test thread, while no block runs.
namespace DocumentEdits
{
inline StateUpdateContext audioChange() { return StateUpdateContext::ofKind (StateUpdateContext::audioChange); }

template <typename State, typename Value>
void set (State& state, Value value)
{
    state.getSimpleModifier().set (value, audioChange());
}

// Replaces a wave's points; the wave processor renders it at the next block.
// False when a point was refused (the wave then holds the points before it).
inline bool setWavePoints (PluginState& document, int wave, const std::vector<WavePoint>& points)
{
    auto& modifier = document.waves.getElement (wave)->getWaveModifier();
    modifier.removeAllPoints (audioChange());
    for (const auto& point : points)
        if (modifier.addPoint (point, audioChange()) == nullptr)
            return false;
    return true;
}

// A wave flat at +1: at any mix the signal passes unchanged.
inline bool makeWaveFlat (PluginState& document, int wave) { return setWavePoints (document, wave, { { 0, 1.0f, 3 } }); }
} // namespace DocumentEdits
