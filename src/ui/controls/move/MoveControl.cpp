/*
 * Hands itself to MoveControlBase, whose constructor reads the value adapter of the already built
 * CompositeControl.
 */
#include "ui/controls/move/MoveControl.h"

MoveControl::MoveControl (const ServiceProvider& provider, ValueAdapterCarrier value, std::unique_ptr<ControlLayout> layout)
    : CompositeControl (provider, std::move (value), std::move (layout)), MoveControlBase (provider, *this)
{
}
