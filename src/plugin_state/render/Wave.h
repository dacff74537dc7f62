#pragma once

#include "plugin_state/render/WaveControlPoints.h"
#include "state/model/AbstractBroadcaster.h"
#include "state/model/StateModelListener.h"

#include <cstdint>

class WaveData;
class WaveStateModel;

// Renders one wave model into its WaveData when the model has changed. It
// listens to the model: any change but a load (a loaded document arrives
// rendered) marks it changed. Owned by a WaveList and used on that list's
// thread (the audio thread for the live document); rendering allocates
// nothing once the data has its storages.
class Wave : public AbstractBroadcaster<StateModelListener>::Listener
{
public:
    Wave (WaveStateModel& modelToRender, WaveData& target);
    ~Wave() override;

    void stateChanged (const StateUpdateContext& context, StateModel& changed) override;

    bool isChanged() const { return changed; }
    void markChanged() { changed = true; }
    int32_t getWaveId() const { return waveId; }
    WaveStateModel& getModel() const { return model; }
    WaveData& getData() const { return data; }

    // Renders the model's current points through scratch (8192 floats).
    // Allocates the data's storages only when a varying wave finds none.
    void render (float* scratch);

protected:
    // Whether the render also builds the cubic segments.
    virtual bool buildsSegments() const { return false; }

private:
    WaveData& data;
    WaveStateModel& model;
    const int32_t waveId;
    WaveControlPoints controlPoints;
    bool changed = true;

    JUCE_DECLARE_NON_COPYABLE (Wave)
};
