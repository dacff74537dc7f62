#pragma once

#include "plugin_state/wave/WaveStateModel.h"
#include "state/describe/ClassDescriptorBuilder.h"

// The descriptor of a wave class T (WaveStateModel, IndexedWaveStateModel):
// one member "points", the index view as plain point records. Reading gives
// the points in index order; writing loads them through loadPoints, so a saved
// document keeps the index view and a wave breaking the point rules is not
// taken (the decoder reports why). Creates empty waves of T. Built once per class; any thread.
template <typename T>
class WaveStateModel::WaveStateModelDescriptor
{
public:
    static std::unique_ptr<TypeDescriptor> build (const juce::String& typeName)
    {
        return ClassDescriptorBuilder<T> (typeName)
            .template addCheckedAccessor<std::vector<WavePoint>> ("points", &getValues, &setValues)
            .build();
    }

private:
    static std::vector<WavePoint> getValues (const T& wave)
    {
        std::vector<WavePoint> values;
        values.reserve (wave.getIndexedData().size());

        for (auto& point : wave.getIndexedData())
            values.push_back (*point);

        return values;
    }

    // A walk that hands back the values it read leaves the points (and
    // their identities) alone.
    static juce::Result setValues (T& wave, const std::vector<WavePoint>& values)
    {
        if (values != getValues (wave))
            return wave.loadPoints (values);

        return juce::Result::ok();
    }
};
