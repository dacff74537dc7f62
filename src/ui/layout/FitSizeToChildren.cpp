/*
 * Grows a box from (0, 0) around the children, hidden ones included, and gives the component its
 * size.
 */
#include "ui/layout/FitSizeToChildren.h"

void fitSizeToChildren (juce::Component& component)
{
    int right = 0, bottom = 0;
    for (auto* child : component.getChildren())
    {
        right = juce::jmax (right, child->getRight());
        bottom = juce::jmax (bottom, child->getBottom());
    }
    component.setSize (right, bottom);
}
