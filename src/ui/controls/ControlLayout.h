#pragma once

#include "ui/controls/ElementId.h"
#include "ui/layout/Size.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

class CompositeControl;

// Lays out the sub-elements of one composite control (its owner, set by the
// control) and may say how large the control would like to be. Helpers reach
// the owner's elements by id; an id that names nothing is skipped. Message
// thread.
class ControlLayout
{
public:
    virtual ~ControlLayout() = default;

    // None in this class.
    virtual std::optional<Size> preferredSize();

    virtual void setElementBounds (const ElementId& id, juce::Rectangle<int> bounds);
    virtual std::optional<juce::Rectangle<int>> elementBounds (const ElementId& id) const;
    // The element's preferred size, or `fallback` when it has none or is not there.
    virtual Size preferredSizeOr (const ElementId& id, Size fallback) const;
    virtual std::optional<Size> preferredSizeOf (const ElementId& id) const;
    // The owner's local bounds; empty without owner.
    virtual juce::Rectangle<int> ownerBounds() const;

    virtual void layoutElements() = 0;

    void setOwner (CompositeControl* control) { owner = control; }
    CompositeControl* getOwner() const { return owner; }

protected:
    CompositeControl* owner = nullptr;
};
