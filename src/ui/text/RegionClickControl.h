#pragma once

#include "ui/controls/CompositeControl.h"
#include "ui/text/RegionClickControlBase.h"
#include "ui/text/RegionClickHandler.h"

#include <memory>

// A clickable control over a text element that knows which region of the
// text is under the pointer: the active region, which the linked text shows
// highlighted, changes with the pointer even while the control state stays.
// A click is a release over the control after a press on it without a drag.
// Message thread.
class RegionClickControl : public CompositeControl, public RegionClickControlBase
{
public:
    RegionClickControl (const ServiceProvider& provider, ValueAdapterCarrier value = {});
    ~RegionClickControl() override;

    // Takes the handler (the previous one is deleted).
    void setHandler (std::unique_ptr<RegionClickHandler> handler);
    RegionClickHandler* getHandler() const noexcept { return handler.get(); }

    std::optional<int> activeRegion() const override { return active; }

    void setControlState (ControlState newState, ControlState currentState) override;
    void mouseMove (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    // The click: the handler is told of the active region.
    virtual void clicked();

private:
    std::optional<int> underPointer;
    std::optional<int> active;
    std::unique_ptr<RegionClickHandler> handler;
};
