/*
 * Installs style variants and keeps the selected index valid for the set in force.
 */
#include "ui/style/Configurable.h"

Configurable::Configurable() : styles (1)
{
}

const ElementKind& Configurable::kind() const
{
    return baseKind();
}

ElementKind& Configurable::baseKind()
{
    static ElementKind base { "Base" };
    return base;
}

void Configurable::setStyles (const AttributeListSet& set, int index)
{
    // An empty set would leave no list to select; it changes nothing.
    if (set.empty())
        return;

    // Passing getStyles() back to change just the index needs no copy.
    if (&set != &styles)
        styles = set;

    const int previous = selected;
    // Checked against the new set: index 2 of a two-list set becomes 0, so selectedStyle() stays
    // in range.
    selected = juce::isPositiveAndBelow (index, (int) styles.size()) ? index : 0;

    if (selected != previous)
        selectedStyleChanged();
    restyle();
}

void Configurable::applyConfig (const AttributeList& list)
{
    setStyles (AttributeListSet { list }, 0);
}
