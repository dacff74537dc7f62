/*
 * Works out where the next component of a row goes, from the container's present last child. It
 * only returns bounds; the caller adds and places the child, and the next call then continues from
 * it.
 */
#include "ui/layout/AttachLayout.h"

#include "ui/layout/FitSizeToChildren.h"
#include "ui/layout/Placement.h"

AttachLayout::AttachLayout (juce::Component& containerToUse)
    : container (&containerToUse), defaultWidth (containerToUse.getWidth()), defaultHeight (containerToUse.getHeight())
{
    container->addComponentListener (this);
}

AttachLayout::~AttachLayout()
{
    if (container != nullptr)
        container->removeComponentListener (this);
}

juce::Rectangle<int> AttachLayout::nextBounds (int width) const
{
    auto* lastChild = getLastChild();
    int x = lastChild != nullptr ? lastChild->getRight() : originX;
    // The gap also applies to the first child: with an origin of 0 and a gap of 13 it starts at
    // 13.
    if (useGap)
        x += gapX;

    // -1 is tested first because it would also match the general negative case. The keep value
    // passes through unchanged.
    if (width == -1)
        width = lastChild != nullptr ? lastChild->getWidth() : defaultWidth;
    else if (width < 0 && width != Placement::keep)
        width = defaultWidth;

    return { x, originY, width, defaultHeight };
}

void AttachLayout::fitToChildren()
{
    if (container != nullptr)
        fitSizeToChildren (*container);
}

void AttachLayout::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);
    // Stops the destructor and later calls from using a dead component.
    container = nullptr;
}

juce::Component* AttachLayout::getLastChild() const
{
    const int count = container != nullptr ? container->getNumChildComponents() : 0;
    // JUCE orders children from back to front, so bringing a child to the front makes it the last.
    return count > 0 ? container->getChildComponent (count - 1) : nullptr;
}
