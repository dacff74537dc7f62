#pragma once

#include "ui/controls/CompositeControl.h"
#include "ui/controls/move/MoveControlBase.h"

// A composite control changed by dragging and the wheel: knobs, sliders.
// Message thread.
class MoveControl : public CompositeControl, public MoveControlBase
{
public:
    MoveControl (const ServiceProvider& provider, ValueAdapterCarrier value, std::unique_ptr<ControlLayout> layout = {});
};
