#pragma once

#include "plugin_state/render/Wave.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <unordered_map>
#include <vector>

// The renderers of a document's waves and the scratch table they all render
// through. Re-renders only the waves whose model changed since their last
// render. The audio side's wave processor owns one over the live audio
// document and renders on the audio thread; a loader can render a freshly
// loaded document with a temporary one on the message thread. Created,
// prepared and destroyed on the message thread.
class WaveList
{
public:
    WaveList();
    ~WaveList();

    // Takes the wave and enters it under its model's id.
    void add (std::unique_ptr<Wave> wave);

    // Fresh storages for every wave's data (allocates; not for the audio
    // thread).
    void prepareStorage();

    // Renders every changed wave; allocates nothing once prepared.
    void renderChangedWaves();

    // Deletes the waves, last first; each lets go of its model.
    void clear();

    int size() const { return (int) waves.size(); }
    Wave* getWave (int index) const;
    Wave* findWave (int32_t waveId) const;

private:
    std::vector<std::unique_ptr<Wave>> waves;
    std::unordered_map<int32_t, Wave*> byId;
    std::vector<float> scratchTable;

    JUCE_DECLARE_NON_COPYABLE (WaveList)
};
