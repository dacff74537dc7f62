#pragma once

#include "plugin_state/wave/WaveStateModelModifier.h"
#include "state/modify/DirectStateModelModifier.h"

class WaveStateModel;

// The direct modifier embedded in every wave: each edit copies the index view,
// changes the copy, installs it as new data (the old data goes to the zone's
// disposer) and informs the wave's listeners with the caller's context. A
// payload of kind 4 carries a whole wave data to install. Owned by its wave;
// same thread as the wave's tree.
class DirectWaveStateModelModifier : public DirectStateModelModifier<WaveStateModel, WaveStateModelModifier>
{
public:
    using DirectStateModelModifier::DirectStateModelModifier;

    // Shares the source's data (points and selection).
    void assignFrom (const StateModel& source, const StateUpdateContext& context) override;
    void apply (const ModificationPayload& payload, const StateUpdateContext& context) override;

    void removeAllPoints (const StateUpdateContext& context) override;

protected:
    // Makes the edit on the wave and informs its listeners when it changed.
    void makeEdit (const StateUpdateContext& context, const Edit& edit) override;
};
