/*
 * Adds components to a parent and deletes the children that are still attached at the end.
 */
#include "ui/components/DmComponent.h"

#include "ui/layout/Placement.h"

DmComponent::DmComponent (const ServiceProvider& provider) : ServiceProviderCarrier (provider)
{
}

DmComponent::~DmComponent()
{
    // Needed because juce::Component's destructor detaches its children without deleting them.
    deleteAttachedChildren();
}

void DmComponent::addTo (juce::Component& parent, const Placement& placement)
{
    placement.applyTo (*this);
    setVisible (true);
    parent.addChildComponent (this, -1);
}

void DmComponent::deleteAttachedChildren()
{
    // The count is read anew each round, as a child's destructor may remove siblings.
    while (const int count = getNumChildComponents())
    {
        auto* child = getChildComponent (count - 1);
        removeChildComponent (count - 1);
        delete child;
    }
}
