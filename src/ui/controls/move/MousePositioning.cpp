/*
 * Makes a pointer that grabbed a mover's handle reappear on the handle after it has moved. The
 * gesture start callback notes the handle's position, and the reappear callback adds the distance
 * travelled since.
 */
#include "ui/controls/move/MousePositioning.h"

#include "ui/controls/move/MoveControl.h"

#include <memory>
#include <optional>

void MousePositioning::viaHandle (MoveControl& mover, const ElementId& handleId, juce::BorderSize<int> border,
                                  std::function<void (juce::Point<int>, float)> callback)
{
    juce::Component::SafePointer<juce::Component> handle (mover.find (handleId));
    // Shared by both callbacks, which outlive this call; empty means the press missed the handle.
    auto grabbedAt = std::make_shared<std::optional<juce::Point<int>>>();

    mover.gestureStartCallback = [handle, border, grabbedAt, callback] (juce::Point<int> position, float value)
    {
        if (handle != nullptr && border.subtractedFrom (handle->getBounds()).contains (position))
            *grabbedAt = handle->getPosition();
        else
            grabbedAt->reset();
        if (callback)
            callback (position, value);
    };
    mover.reappearCallback = [handle, grabbedAt] (juce::Point<int>& point, float)
    {
        if (! grabbedAt->has_value() || handle == nullptr)
            return false;
        // A handle grabbed at y = 50 and now at 20 moves the point up by 30.
        point += handle->getPosition() - **grabbedAt;
        return true;
    };
}
