#pragma once

#include "ui/controls/ControlLayout.h"

#include <functional>

// A control layout made of two functions. Without a layout function every
// element fills the control; without a size function the preferred size is
// the largest preferred size of the elements.
class LambdaControlLayout : public ControlLayout
{
public:
    using LayoutFunction = std::function<void (ControlLayout&)>;
    using SizeFunction = std::function<std::optional<Size> (ControlLayout&)>;

    LambdaControlLayout (LayoutFunction layout, SizeFunction size = {});

    std::optional<Size> preferredSize() override;
    void layoutElements() override;

private:
    LayoutFunction layoutFunction;
    SizeFunction sizeFunction;
};
