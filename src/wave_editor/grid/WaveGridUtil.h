#pragma once

#include "plugin_state/document/WaveSettingsState.h"
#include "state/model/StateListener.h"

#include <functional>
#include <memory>

// The grid divisions of one wave control: the cycle is cut into cells in
// three nested levels (4 x 4 x 4 = 64, or 3 x 4 x 4 = 48 with the triplet
// grid) and the level axis into rows (1 x 4 x 4 = 16, or 24 note rows while
// the note grid shows). Snapping, the gestures and the pen read the counts;
// the grid element draws them. Follows the wave settings through two
// listeners it owns. A member of its wave control; message thread.
class WaveGridUtil
{
public:
    static constexpr int noteRows = 24;

    // The flag is not read.
    WaveGridUtil (WaveSettingsState& settings, bool unused = false);
    ~WaveGridUtil();

    WaveGridUtil (const WaveGridUtil&) = delete;
    WaveGridUtil& operator= (const WaveGridUtil&) = delete;

    // Sets the horizontal factors from the triplet setting; repaints the grid
    // element when they changed.
    void updateDivisions();

    int getCells() const { return hf1 * hf2 * hf3; }
    // The rows snapping and drawing use: 24 while the note grid shows.
    int getRows() const { return showsNoteGrid() ? noteRows : getPlainRows(); }
    int getPlainRows() const { return vf1 * vf2 * vf3; }
    bool showsNoteGrid() const { return settings.showNoteGrid.getValue(); }

    WaveSettingsState& getSettings() const { return settings; }

    // Horizontal division factors (coarsest first) and vertical ones.
    int hf1 = 4, hf2 = 4, hf3 = 4;
    int vf1 = 1, vf2 = 4, vf3 = 4;

    // Repaints the grid element; set by the element when it registers, null
    // until then and after it is gone.
    std::function<void()> repaintGrid;

private:
    void repaintGridElement() const;

    WaveSettingsState& settings;
    std::unique_ptr<StateListener> tripletListener, noteListener;
};
