#pragma once

#include "ui/controls/ControlState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

class RegionClickControl;

// What a region click control asks about the regions of its text: which one
// lies under a point, what a click on one does, and the pointer's cursor.
// Owned by its control; message thread.
class RegionClickHandler
{
public:
    virtual ~RegionClickHandler() = default;

    virtual void setControl (RegionClickControl* control) = 0;
    virtual std::optional<int> getRegionAt (juce::Point<int> point) = 0;
    virtual void regionClicked (int index) = 0;
    virtual void updateCursor (std::optional<int> region, ControlState state) = 0;
};
