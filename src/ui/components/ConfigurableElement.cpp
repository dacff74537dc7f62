/*
 * Resolves style wrappers into the element's own attribute lists and sizes the element before it
 * is placed. Both configure and mergeStyle end in setStyles with the current index, so the chosen
 * variant carries over.
 */
#include "ui/components/ConfigurableElement.h"

#include "ui/style/StyleWrapper.h"

ConfigurableElement::ConfigurableElement (const ServiceProvider& provider) : DmComponent (provider)
{
}

void ConfigurableElement::addTo (juce::Component& parent, const Placement& placement)
{
    if (const auto size = preferredSize())
        setSize (size->width, size->height);
    DmComponent::addTo (parent, placement);
}

void ConfigurableElement::configure (const StyleWrapper& wrapper)
{
    const auto& set = wrapper.resolve (getServiceProvider());
    if (set.empty())
        return;

    setStyles (set, getSelectedStyle());
}

void ConfigurableElement::mergeStyle (const StyleWrapper& wrapper)
{
    const auto& set = wrapper.resolve (getServiceProvider());
    if (set.empty())
        return;

    // Merging works on a copy, so the element changes in a single setStyles call.
    AttributeListSet merged = getStyles();
    for (size_t i = 0; i < merged.size() && i < set.size(); ++i)
        merged[i].mergeInto (set[i]);

    setStyles (merged, getSelectedStyle());
}

std::optional<Size> ConfigurableElement::preferredSize()
{
    return std::nullopt;
}
