#pragma once

#include "plugin_state/render/RenderedWave.h"
#include "state/model/StateModel.h"
#include "state/modify/DirectStateModelModifier.h"

#include <memory>

class WaveData;

// The direct modifier of WaveData: copying shares the source's storages (when
// it has a table) and copies the render results; each storage it replaces
// goes to the zone's disposer, so the audio thread never frees one. Informs
// nobody. Owned by its WaveData; same thread as its tree.
class DirectWaveDataModifier : public DirectStateModelModifier<WaveData>
{
public:
    using DirectStateModelModifier::DirectStateModelModifier;

    void assignFrom (const StateModel& source, const StateUpdateContext& context) override;
};

// One wave rendered for the oscillator (the document's transient "waveDatas"
// elements): the 8192-sample table and its cubic segments, shared between
// document copies, or a constant for an empty or flat wave, and the seam
// value, held as the RenderedWave the oscillator reads. Written by the wave
// list of its domain (on the audio thread for the live document), read by the
// oscillator on the same thread. Never saved.
class WaveData : public StateModel
{
public:
    using Table = WaveOctavesStorage<float>;
    using Segments = WaveOctavesStorage<Math::CubicSegment>;

    WaveData() = default;

    const std::shared_ptr<Table>& getTable() const { return rendered.table; }
    const std::shared_ptr<Segments>& getSegments() const { return rendered.segments; }
    bool hasStorage() const { return rendered.table != nullptr && rendered.segments != nullptr; }

    // The form the oscillator reads: the tables and what the last render
    // left (hasTable, constant, seam, first and last sample, end mode).
    const RenderedWave& getRendered() const { return rendered; }
    WaveRenderer::State& getRenderState() { return rendered.state; }

    bool hasTable() const { return rendered.state.hasTable; }
    float getConstantValue() const { return rendered.state.constantValue; }
    float getSeamValue() const { return rendered.state.seamValue; }

    // Fresh zeroed storages; the previous ones go to the zone's disposer.
    // Allocates: set-up and loads only, never the audio thread.
    void allocateStorage();

    StateModelModifier& getDirectModifier() override { return directModifier; }
    std::unique_ptr<StateModel> clone() const override;

    static const TypeDescriptor& getClassTypeDescriptor();
    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }

private:
    friend class DirectWaveDataModifier;

    // Hands a replaced storage to the disposer of the current zone.
    template <typename S>
    void replaceStorage (std::shared_ptr<S>& slot, std::shared_ptr<S> replacement);

    RenderedWave rendered;
    DirectWaveDataModifier directModifier { *this };

    JUCE_DECLARE_NON_COPYABLE (WaveData)
};
