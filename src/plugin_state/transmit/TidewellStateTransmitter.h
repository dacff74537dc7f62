#pragma once

#include "plugin_state/transmit/PluginStateTransmitter.h"
#include "plugin_state/wave/WaveStateModel.h"

#include <memory>
#include <vector>

class PluginState;
class WaveList;

// The product's transmitter: renders a loaded document's 16 waves before it
// goes live, so the audio thread receives its tables ready, and keeps clones
// of the first applied document's waves (at start-up the built-in default)
// for the wave editor's predefined selections. Same service and threads as
// its base; the reference waves are written once, by the first apply on the
// message thread.
class TidewellStateTransmitter : public PluginStateTransmitter
{
public:
    using PluginStateTransmitter::PluginStateTransmitter;
    ~TidewellStateTransmitter() override;

    const std::vector<std::unique_ptr<WaveStateModel>>& getReferenceWaves() const { return referenceWaves; }

    // A temporary renderer list over a document's waves and their data.
    static std::unique_ptr<WaveList> createWaveList (PluginState& document);

protected:
    void checkConsistency (TransmitTarget& target, Result& result) override { renderLoadedWaves (target, result); }
    void renderLoadedWaves (TransmitTarget& target, Result& result);

private:
    std::vector<std::unique_ptr<WaveStateModel>> referenceWaves;
};
