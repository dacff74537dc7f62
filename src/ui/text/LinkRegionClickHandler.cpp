/*
 * Connects the link regions of a text element to an action. getRegionAt tests a point against the
 * element's region areas, and the index it returns is the one regionClicked and updateCursor work
 * with. The constructors all fill the same openLink function, so a click takes one path whether a
 * link opener or a custom handler receives it. The element and the control are held weakly, so
 * they are tested before use.
 */
#include "ui/text/LinkRegionClickHandler.h"

#include "platform/LinkOpener.h"
#include "ui/text/RegionClickControl.h"
#include "ui/text/TextElement.h"

LinkRegionClickHandler::LinkRegionClickHandler (TextElement& textElement)
    : LinkRegionClickHandler (textElement, LinkOpener::system())
{
}

// The opener is captured by reference, so it must outlive this handler.
LinkRegionClickHandler::LinkRegionClickHandler (TextElement& textElement, LinkOpener& opener)
    : element (&textElement),
      openLink ([&opener] (const juce::String& link)
                {
                    // The text's markup can come from outside (a texts file):
                    // only web links are opened, never a command or a file.
                    if (LinkOpener::isOpenable (link))
                        opener.open (link);
                })
{
}

LinkRegionClickHandler::LinkRegionClickHandler (TextElement& textElement, std::function<void (const juce::String&)> handler)
    : element (&textElement), openLink (std::move (handler))
{
}

void LinkRegionClickHandler::setControl (RegionClickControl* newControl)
{
    control = newControl;
}

std::optional<int> LinkRegionClickHandler::getRegionAt (juce::Point<int> point)
{
    if (element == nullptr)
        return std::nullopt;

    const auto& regions = element->getRegions();
    const auto& areas = element->getRegionAreas();
    // Regions and areas share their indexes. A wrapped link has several rectangles, and a hit in
    // any of them gives its region.
    for (size_t i = 0; i < regions.size() && i < areas.size(); ++i)
    {
        if (regions[i].kind != "link")
            continue;
        for (const auto& r : areas[i])
            if (r.contains (point))
                return (int) i;
    }
    return std::nullopt;
}

void LinkRegionClickHandler::regionClicked (int index)
{
    if (element == nullptr || ! openLink)
        return;
    const auto& regions = element->getRegions();
    // The index is checked against the present regions, as the text may have changed since the hit
    // test. For "[a|link|b]" parameters[0] is "b"; "[a|link]" has none, so the click does nothing.
    if (index < 0 || index >= (int) regions.size() || regions[(size_t) index].parameters.isEmpty())
        return;
    openLink (regions[(size_t) index].parameters[0]);
}

void LinkRegionClickHandler::updateCursor (std::optional<int> region, ControlState)
{
    if (control == nullptr)
        return;
    // Away from a link the parent's cursor is copied, or the hand would remain.
    if (region.has_value())
        control->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    else if (auto* parent = control->getParentComponent())
        control->setMouseCursor (parent->getMouseCursor());
    else
        control->setMouseCursor (juce::MouseCursor::NormalCursor);
}
