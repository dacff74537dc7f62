/*
 * Reaches the pointer service by climbing from a component through its parents, and changes the
 * component's cursor together with the real pointer's.
 */
#include "ui/services/MouseUtil.h"

#include "framework/services/ServiceProviderCarrier.h"
#include "ui/services/DesktopMouse.h"

DmMouse& MouseUtil::mouseFor (const juce::Component& component)
{
    // A carrier whose editor domain has no DmMouse does not end the search; the climb goes on to
    // its parents.
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (auto* carrier = dynamic_cast<const ServiceProviderCarrier*> (c))
            if (auto* mouse = carrier->getServiceProvider().getService<DmMouse> (ServiceDomain::editor))
                return *mouse;

    return DesktopMouse::shared();
}

void MouseUtil::hideCursor (juce::Component& component)
{
    component.setMouseCursor (juce::MouseCursor::NoCursor);
    mouseFor (component).hideCursor();
}

void MouseUtil::setCursor (juce::Component& component, const juce::MouseCursor& cursor)
{
    component.setMouseCursor (cursor);
    mouseFor (component).showCursor (cursor);
}
