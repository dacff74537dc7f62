#pragma once

#include "plugin_state/wave/WaveStateModel.h"

// One of the document's 16 waves: a wave that also keeps its points in the
// order they were last given (the index view), which dragging a point past
// its neighbour does not change. The editor and the predefined selections
// number points by this order, and documents save it. Same thread as its
// tree.
class IndexedWaveStateModel : public WaveStateModel
{
public:
    class IndexedData : public Data
    {
    public:
        IndexedData() = default;
        IndexedData (PointList sortedPoints, std::shared_ptr<const WaveSelectionData> selectionToUse, PointList indexedPoints)
            : Data (std::move (sortedPoints), std::move (selectionToUse)), indexed (std::move (indexedPoints))
        {
        }

        const PointList* getIndexed() const override { return &indexed; }

        std::shared_ptr<const Data> withSelection (std::shared_ptr<const WaveSelectionData> newSelection) const override
        {
            return std::make_shared<const IndexedData> (points, std::move (newSelection), indexed);
        }

        const PointList indexed {};
    };

    IndexedWaveStateModel();

    // The index view; the x-sorted points when the data carries none (data
    // taken from a plain wave, sorted with a comparator or emptied).
    const PointList& getIndexedData() const override;

    std::unique_ptr<WaveStateModel> cloneWithData (DataPtr dataToShare) const override;
    std::unique_ptr<WaveStateModel> createEmpty() const override;

    static const TypeDescriptor& getClassTypeDescriptor();
    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }

protected:
    DataPtr makeData (PointList given, std::shared_ptr<const WaveSelectionData> selection) const override;
};
