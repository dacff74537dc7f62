/*
 * Builds and sizes the rows component and its viewport. The order is createRows, filling the rows,
 * attach, then fit with the height the rows need; a non-zero answer is for the caller to apply to
 * the dialog, and grow brings that change back here.
 */
#include "ui/dialogs/DialogScrollArea.h"

#include "ui/components/DmComponent.h"

DmComponent& DialogScrollArea::createRows (const ServiceProvider& provider, juce::Component& content)
{
    rows = new DmComponent (provider);
    rows->setSize (content.getWidth(), content.getHeight());
    return *rows;
}

void DialogScrollArea::attach (juce::Component& content)
{
    auto* view = new juce::Viewport();
    const int thickness = view->getScrollBarThickness();
    // With a bar 8 px thick, a content 300 wide becomes 308, and the rows get 308 - 8 = 300.
    content.setSize (content.getWidth() + thickness, content.getHeight());
    view->setBounds (content.getLocalBounds());
    view->setScrollBarsShown (true, false);
    content.addAndMakeVisible (view);
    if (rows != nullptr)
    {
        rows->setSize (std::max (0, view->getWidth() - thickness), view->getHeight());
        view->setViewedComponent (rows, true);
    }
    viewport = view;
}

int DialogScrollArea::fit (int height)
{
    if (rows == nullptr)
        return 0;
    if (height >= rows->getHeight())
    {
        rows->setSize (rows->getWidth(), height);
        return 0;
    }
    // Nothing is resized here: 150 needed out of 200 gives -50.
    return height - rows->getHeight();
}

void DialogScrollArea::grow (juce::Point<int> delta)
{
    if (rows != nullptr)
        rows->setSize (rows->getWidth() + delta.x, rows->getHeight() + delta.y);
    if (viewport != nullptr)
        viewport->setSize (viewport->getWidth() + delta.x, viewport->getHeight() + delta.y);
}
