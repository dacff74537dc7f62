#pragma once

#include "ui/text/RegionClickHandler.h"

#include <functional>

class LinkOpener;
class TextElement;

// Makes the regions of kind "link" of a text clickable: a click opens the
// region's first parameter through the link opener (http and https only),
// and the pointer is a pointing hand over a link. Owned by its control;
// message thread.
class LinkRegionClickHandler : public RegionClickHandler
{
public:
    explicit LinkRegionClickHandler (TextElement& element);
    LinkRegionClickHandler (TextElement& element, LinkOpener& opener);
    // Hands the first parameter of a clicked link to `handler` as it is (the
    // handler decides what it opens); an empty handler does nothing.
    LinkRegionClickHandler (TextElement& element, std::function<void (const juce::String&)> handler);

    void setControl (RegionClickControl* control) override;
    std::optional<int> getRegionAt (juce::Point<int> point) override;
    void regionClicked (int index) override;
    void updateCursor (std::optional<int> region, ControlState state) override;

private:
    juce::Component::SafePointer<TextElement> element;
    juce::Component::SafePointer<juce::Component> control;
    std::function<void (const juce::String&)> openLink;
};
