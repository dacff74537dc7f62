#pragma once

#include "plugin_state/render/Wave.h"

#include <memory>
#include <vector>

class WaveList;

// The product's wave renderer: the table and its cubic segments, which the
// oscillator interpolates with. Same ownership and thread as Wave.
class WaveCubic : public Wave
{
public:
    using Wave::Wave;

    // A list over matching wave models and rendered data (the document's 16
    // of each), one WaveCubic per pair, each listening to its model.
    static std::unique_ptr<WaveList> createWaveList (const std::vector<WaveStateModel*>& models,
                                                     const std::vector<WaveData*>& datas);

protected:
    bool buildsSegments() const override { return true; }
};
