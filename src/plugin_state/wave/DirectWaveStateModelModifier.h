#pragma once

#include "plugin_state/wave/WaveStateModelModifier.h"

class WaveStateModel;

// The direct modifier embedded in every wave: each edit copies the index view,
// changes the copy, installs it as new data (the old data goes to the zone's
// disposer) and informs the wave's listeners with the caller's context. A
// payload of kind 4 carries a whole wave data to install. Owned by its wave;
// same thread as the wave's tree.
class DirectWaveStateModelModifier : public WaveStateModelModifier
{
public:
    explicit DirectWaveStateModelModifier (WaveStateModel& owner) : model (owner) {}

    // Shares the source's data (points and selection).
    void assignFrom (const StateModel& source, const StateUpdateContext& context) override;
    void inform (const StateUpdateContext& context) override;
    void modify (const std::shared_ptr<StateModelModification>&, const StateUpdateContext&) override {}
    void apply (const ModificationPayload& payload, const StateUpdateContext& context) override;
    std::shared_ptr<StateModelModification> createModification (const ModificationPayload&) override { return {}; }
    std::shared_ptr<StateModelModification> createFullModification() override { return {}; }
    ZoneContext& getZoneContext() override;
    StateModel& getModel() override;
    Data* getData() override { return nullptr; }
    std::shared_ptr<Data> getDataShared() override { return {}; }
    bool marksDirty() override { return true; }

    void setSelection (const WaveSelectionData* selection, const StateUpdateContext& context) override;
    PointPtr changePoint (const WavePoint* point, const WavePoint& value, const StateUpdateContext& context) override;
    PointList changePoints (const std::vector<const WavePoint*>& points, const std::vector<WavePoint>& values,
                            const StateUpdateContext& context) override;
    PointPtr insertPoint (const WavePoint* before, const WavePoint& value, const StateUpdateContext& context) override;
    PointPtr addPoint (const WavePoint& value, const StateUpdateContext& context) override;
    using WaveStateModelModifier::addPoint;
    void removePoint (const WavePoint* point, const StateUpdateContext& context) override;
    void sortPoints (const Comparator& comesBefore, const StateUpdateContext& context) override;
    void removeAllPoints (const StateUpdateContext& context) override;

private:
    WaveStateModel& model;
};
