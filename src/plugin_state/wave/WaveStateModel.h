#pragma once

#include "plugin_state/wave/DirectWaveStateModelModifier.h"
#include "state/modify/StateModelTreeLoggingRoot.h"
#include "plugin_state/wave/WavePoint.h"
#include "state/model/StateModel.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

struct WaveSelectionData;

// One wave: its points over a cycle, sorted by x, and the editor's selection
// record, held in an immutable data object that every edit replaces
// (copy-on-write). Points are immutable and shared between old and new data,
// clones and the two document copies; the replaced data goes to the disposer
// of the wave's zone, so data shared with the audio copy is never freed on
// the audio thread. A logging root with an undo log of 100 steps on the
// message side. Lives in one domain; used on that domain's thread only.
class WaveStateModel : public StateModel, public StateModelTreeLoggingRootBase
{
public:
    using PointPtr = std::shared_ptr<const WavePoint>;
    using PointList = std::vector<PointPtr>;

    static constexpr int maxPoints = 10;

    // The immutable point data of a wave; installed whole, never written
    // afterwards, so both threads may read it at once.
    class Data : public Deletable
    {
    public:
        Data() = default;
        Data (PointList sortedPoints, std::shared_ptr<const WaveSelectionData> selectionToUse)
            : points (std::move (sortedPoints)), selection (std::move (selectionToUse))
        {
        }

        // The index view, when this data carries one.
        virtual const PointList* getIndexed() const { return nullptr; }

        // The same points (and index view) with another selection.
        virtual std::shared_ptr<const Data> withSelection (std::shared_ptr<const WaveSelectionData> newSelection) const
        {
            return std::make_shared<const Data> (points, std::move (newSelection));
        }

        const PointList points {};
        const std::shared_ptr<const WaveSelectionData> selection {};
    };

    using DataPtr = std::shared_ptr<const Data>;

    template <typename T>
    class WaveStateModelDescriptor;

    WaveStateModel();
    ~WaveStateModel() override;

    const DataPtr& getData() const { return data; }
    const PointList& getPoints() const { return data->points; }
    const WaveSelectionData* getSelection() const { return data->selection.get(); }
    int getNumPoints() const { return (int) data->points.size(); }

    // The points in the order the editor numbers them: x order here, the
    // order last given for an indexed wave.
    virtual const PointList& getIndexedData() const { return data->points; }

    // The current modifier seen with its wave operations.
    WaveStateModelModifier& getWaveModifier() { return *static_cast<WaveStateModelModifier*> (getModifier()); }
    StateModelModifier& getDirectModifier() override { return directModifier; }

    // A WaveStateModelModificationModifier: every modifier a wave holds is a
    // wave modifier.
    std::unique_ptr<StateModelModifier> createModificationModifier (const ModificationBinding& binding) override;

    // A new wave of the same class sharing this wave's data.
    std::unique_ptr<StateModel> clone() const override { return cloneWithData (data); }
    virtual std::unique_ptr<WaveStateModel> cloneWithData (DataPtr dataToShare) const;
    virtual std::unique_ptr<WaveStateModel> createEmpty() const;

    // Installs the data; the old one goes to the zone's disposer. Informs
    // nobody.
    void swapData (DataPtr newData);

    // Stable-sorts by x and installs new data keeping the current selection.
    virtual void setPoints (const PointList& points);

    // The one way a wave enters from outside (a loaded document, the factory
    // bank): the points are checked by WaveValidation; a wave breaking its
    // rules changes nothing and the failure names the first problem.
    juce::Result loadPoints (const std::vector<WavePoint>& values);

    // Same length, and pair by pair in index order equal x and factor and y
    // within 1e-6. Selections are not compared.
    bool equals (const WaveStateModel& other) const;
    bool hasVariation() const;
    // The levels mapped from their own range onto low..high (clamped to
    // -1..1); none for a flat wave, an empty target range or an equal span.
    std::unique_ptr<WaveStateModel> createStretched (float low, float high) const;
    // The point after the given one, or none for the last or an unknown one.
    PointPtr nextPoint (const WavePoint* point) const;

    // Position of a point in the index view, or -1.
    int indexOf (const WavePoint* point) const;

    static const TypeDescriptor& getClassTypeDescriptor();
    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }

    int32_t getLogDepth() const override { return 100; }

    static PointList sortedByPosition (PointList points);

protected:
    explicit WaveStateModel (DataPtr initialData);

    // The data setPoints installs: plain here, indexed for indexed waves.
    virtual DataPtr makeData (PointList given, std::shared_ptr<const WaveSelectionData> selection) const;

private:
    DataPtr data;
    DirectWaveStateModelModifier directModifier { *this };

    JUCE_DECLARE_NON_COPYABLE (WaveStateModel)
};

#include "plugin_state/wave/WaveStateModelDescriptor.h"
