/*
 * Gives derived layouts access to the owner's elements by id. Each helper checks the owner and
 * then the element it looked up, so a missing one moves nothing and yields no value.
 */
#include "ui/controls/ControlLayout.h"

#include "ui/controls/CompositeControl.h"

std::optional<Size> ControlLayout::preferredSize()
{
    return std::nullopt;
}

void ControlLayout::setElementBounds (const ElementId& id, juce::Rectangle<int> bounds)
{
    if (owner != nullptr)
        if (auto* element = owner->find (id))
            element->setBounds (bounds);
}

std::optional<juce::Rectangle<int>> ControlLayout::elementBounds (const ElementId& id) const
{
    // None means the element was not found; one that has not been laid out yet still gives a
    // rectangle, possibly an empty one.
    if (owner != nullptr)
        if (auto* element = owner->find (id))
            return element->getBounds();
    return std::nullopt;
}

Size ControlLayout::preferredSizeOr (const ElementId& id, Size fallback) const
{
    return preferredSizeOf (id).value_or (fallback);
}

std::optional<Size> ControlLayout::preferredSizeOf (const ElementId& id) const
{
    if (owner != nullptr)
        if (auto* element = owner->find (id))
            return element->preferredSize();
    return std::nullopt;
}

juce::Rectangle<int> ControlLayout::ownerBounds() const
{
    return owner != nullptr ? owner->getLocalBounds() : juce::Rectangle<int>();
}
