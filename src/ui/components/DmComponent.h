#pragma once

#include "framework/services/ServiceProviderCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Placement;

// Base of every visible piece of the editor: a component that knows the
// instance's service provider (its services live in the editor domain) and
// owns the children still attached to it when it is destroyed: it deletes
// them last first. A child removed earlier belongs to whoever removed it.
// Message thread.
class DmComponent : public juce::Component, public ServiceProviderCarrier
{
public:
    explicit DmComponent (const ServiceProvider& provider);
    ~DmComponent() override;

    // Applies the placement (before the component has a parent), makes the
    // component visible and adds it to the parent on top of its children.
    virtual void addTo (juce::Component& parent, const Placement& placement);

protected:
    // Deletes the children still attached, last first.
    void deleteAttachedChildren();
};
