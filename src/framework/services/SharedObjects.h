#pragma once

#include "audio/trigger/AudioTriggerSettings.h"
#include "audio/scope/ScopeColumnBuffer.h"
#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"
#include "plugin_state/clipboard/WaveClipboard.h"

// What the audio side and the editor of one instance share outside the
// document: the wave clipboard, the audio trigger's settings and the three
// oscilloscope column buffers (input, output, side-chain). Instance domain,
// made by the product factory; the clipboard is used on the message thread,
// the buffers are written by the audio thread and read by the editor without
// a lock, the settings written on the message thread and read by the audio
// thread as atomics.
class SharedObjects : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::sharedObjects(); }

    static constexpr int numScopeBuffers = 3;

    SharedObjects() = default;

    WaveClipboard& getWaveClipboard() noexcept { return waveClipboard; }
    AudioTriggerSettings& getAudioTriggerSettings() noexcept { return audioTriggerSettings; }

    // 0 input, 1 output, 2 side-chain (clamped to that range).
    ScopeColumnBuffer& getScopeBuffer (int layer)
    {
        return layer <= 0 ? inputScope : (layer == 1 ? outputScope : sideChainScope);
    }

private:
    WaveClipboard waveClipboard { WaveClipboard::defaultPath() };
    AudioTriggerSettings audioTriggerSettings;
    ScopeColumnBuffer inputScope { true, 0.0f };
    ScopeColumnBuffer outputScope { true, 0.0f };
    ScopeColumnBuffer sideChainScope { true, 0.0f };
};
