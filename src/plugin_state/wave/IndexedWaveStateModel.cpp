/*
 * Pairs the x-sorted point list with the order the points were given in: makeData builds both
 * lists whenever points are set, and clones and empty waves stay of the indexed class.
 */
#include "plugin_state/wave/IndexedWaveStateModel.h"

IndexedWaveStateModel::IndexedWaveStateModel() : WaveStateModel (std::make_shared<const IndexedData>())
{
}

const WaveStateModel::PointList& IndexedWaveStateModel::getIndexedData() const
{
    const auto* indexed = getData()->getIndexed();
    return indexed != nullptr ? *indexed : getPoints();
}

std::unique_ptr<WaveStateModel> IndexedWaveStateModel::cloneWithData (DataPtr dataToShare) const
{
    auto copy = std::make_unique<IndexedWaveStateModel>();
    copy->swapData (std::move (dataToShare));
    return copy;
}

std::unique_ptr<WaveStateModel> IndexedWaveStateModel::createEmpty() const
{
    return std::make_unique<IndexedWaveStateModel>();
}

WaveStateModel::DataPtr IndexedWaveStateModel::makeData (PointList given, std::shared_ptr<const WaveSelectionData> selection) const
{
    // The sort gets a copy because the given order is still needed for the index view: x 4096, 0
    // becomes 0, 4096 in the sorted list while the index view stays 4096, 0.
    auto sorted = sortedByPosition (given);
    return std::make_shared<const IndexedData> (std::move (sorted), std::move (selection), std::move (given));
}

const TypeDescriptor& IndexedWaveStateModel::getClassTypeDescriptor()
{
    static const std::unique_ptr<TypeDescriptor> descriptor
        = WaveStateModelDescriptor<IndexedWaveStateModel>::build ("IndexedWaveStateModel");
    return *descriptor;
}
