/*
 * Fills a scroll area with a row per message and stacks the rows once they are built. Few messages
 * make the area report a negative height change, which goes through layoutContent to the panel,
 * the button row and the scroll area alike; more messages leave the dialog's size alone and
 * scroll.
 */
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

    auto& container = scrollArea.createRows (providerToUse, *content);
    for (const auto& message : messages)
        if (auto* row = addTextRowTo (message, &container))
            messageRows.push_back (row);
    scrollArea.attach (*content);
}

void MultiMessageDialog::afterBuild()
{
    ButtonRowDialog::afterBuild();
    int y = 0;
    for (auto* row : messageRows)
    {
        row->setTopLeftPosition (0, y);
        // The spacing after the last row stays in the sum: rows of 20 and 34 give 20 + 14 + 34 +
        // 14 = 82.
        y += row->getHeight() + messageSpacing;
    }
    if (const int shrink = scrollArea.fit (y))
        layoutContent ({ 0, shrink });
}

void MultiMessageDialog::layoutContent (juce::Point<int> delta)
{
    ButtonRowDialog::layoutContent (delta);
    scrollArea.grow (delta);
}

void MultiMessageDialog::buttonPressed (ClickControl*, int index)
{
    deliverResult (index);
}

void MultiMessageDialog::reportResult (int index)
{
    callResultCallback (index);
}
