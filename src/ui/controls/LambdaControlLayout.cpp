/*
 * Hands itself to the given functions, so they can use the base class's helpers; where a function
 * is empty, the owner's own sizing or filling takes its place.
 */
#include "ui/controls/LambdaControlLayout.h"

#include "ui/controls/CompositeControl.h"

LambdaControlLayout::LambdaControlLayout (LayoutFunction layout, SizeFunction size)
    : layoutFunction (std::move (layout)), sizeFunction (std::move (size))
{
}

std::optional<Size> LambdaControlLayout::preferredSize()
{
    if (sizeFunction)
        return sizeFunction (*this);
    return owner != nullptr ? owner->elementsBounds() : std::nullopt;
}

void LambdaControlLayout::layoutElements()
{
    if (layoutFunction)
        layoutFunction (*this);
    else if (owner != nullptr)
        owner->fillElements();
}
