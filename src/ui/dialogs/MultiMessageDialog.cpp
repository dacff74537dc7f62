#include "ui/dialogs/MultiMessageDialog.h"

#include "ui/components/DmComponent.h"
#include "ui/text/RegionClickControl.h"

MultiMessageDialog::MultiMessageDialog (int widthToUse, juce::String titleToUse, juce::StringArray messagesToUse,
                                        juce::StringArray buttons)
    : ButtonRowDialog (widthToUse, dialogHeight, std::move (titleToUse), std::move (buttons)),
      DialogCallbackHandler<int> (static_cast<AbstractDialog&> (*this)),
      messages (std::move (messagesToUse))
{
}

void MultiMessageDialog::createUi (const ServiceProvider& providerToUse, juce::Component* parent)
{
    ButtonRowDialog::createUi (providerToUse, parent);
    if (content == nullptr)
        return;

    container = new DmComponent (providerToUse);
    container->setSize (content->getWidth(), content->getHeight());
    for (const auto& message : messages)
        if (auto* row = addTextRowTo (message, container))
            messageRows.push_back (row);

    auto* view = new juce::Viewport();
    const int thickness = view->getScrollBarThickness();
    content->setSize (content->getWidth() + thickness, content->getHeight());
    view->setBounds (content->getLocalBounds());
    view->setScrollBarsShown (true, false);
    content->addAndMakeVisible (view);
    container->setSize (std::max (0, view->getWidth() - thickness), view->getHeight());
    view->setViewedComponent (container, true);
    viewport = view;
}

void MultiMessageDialog::afterBuild()
{
    ButtonRowDialog::afterBuild();
    if (container == nullptr)
        return;
    int y = 0;
    for (auto* row : messageRows)
    {
        row->setTopLeftPosition (0, y);
        y += row->getHeight() + messageSpacing;
    }
    if (y >= container->getHeight())
        container->setSize (container->getWidth(), y);
    else
        layoutContent ({ 0, y - container->getHeight() });
}

void MultiMessageDialog::layoutContent (juce::Point<int> delta)
{
    ButtonRowDialog::layoutContent (delta);
    if (viewport != nullptr)
        viewport->setSize (viewport->getWidth() + delta.x, viewport->getHeight() + delta.y);
    if (container != nullptr)
        container->setSize (container->getWidth() + delta.x, container->getHeight() + delta.y);
}

void MultiMessageDialog::buttonPressed (ClickControl*, int index)
{
    deliverResult (index);
}

void MultiMessageDialog::reportResult (int index)
{
    callResultCallback (index);
}
