#pragma once

#include "ui/components/DmComponent.h"
#include "ui/layout/Size.h"
#include "ui/style/Configurable.h"

#include <optional>

class StyleWrapper;

// A component styled by attribute lists: configured from a style wrapper
// resolved against the editor's styles cache, and able to report the size it
// would like. Every element and control of the toolkit derives from it; each
// constructor ends by configuring itself with the wrapper it was given.
// Message thread.
class ConfigurableElement : public DmComponent, public Configurable
{
public:
    explicit ConfigurableElement (const ServiceProvider& provider);

    // Sizes the component to its preferred size (position kept) when it has
    // one, then places and adds it as DmComponent does.
    void addTo (juce::Component& parent, const Placement& placement) override;

    // Takes a copy of the wrapper's set; an empty set changes nothing. The
    // selected index stays when it is in range for the new set, else 0.
    virtual void configure (const StyleWrapper& wrapper);

    // Merges list i of the wrapper's set over the element's list i, for each
    // of the element's lists; lists beyond the wrapper's set stay as they
    // are. An empty set changes nothing.
    virtual void mergeStyle (const StyleWrapper& wrapper);

    // The size the element would like; none in this class.
    virtual std::optional<Size> preferredSize();
};
