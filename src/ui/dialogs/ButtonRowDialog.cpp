/*
 * Adds a row of buttons to the title dialog and turns a press, or the loss of the shade, into one
 * result. A click goes to the subclass's buttonPressed, which can pass the index to deliverResult;
 * that reports it and then tears the UI down. deliverResult and shadeBeingDeleted share the
 * resultDelivered flag, so whichever comes first does the reporting.
 */
#include "ui/dialogs/ButtonRowDialog.h"

#include "ui/components/Box.h"
#include "ui/controls/click/ClickControl.h"
#include "ui/graphics/BackgroundElement.h"
#include "ui/layout/Placement.h"
#include "ui/sheet/BaseStyles.h"
#include "ui/style/ElementNames.h"
#include "ui/style/StyleWrapper.h"
#include "ui/text/LabelElement.h"

ButtonRowDialog::ButtonRowDialog (int widthToUse, int heightToUse, juce::String titleToUse, juce::StringArray texts)
    : TitleDialog (widthToUse, heightToUse, std::move (titleToUse)), buttonTexts (std::move (texts))
{
}

void ButtonRowDialog::createUi (const ServiceProvider& providerToUse, juce::Component* parent)
{
    TitleDialog::createUi (providerToUse, parent);
    if (content == nullptr)
        return;

    buttonRow = new DmComponent (providerToUse);
    // The gap after the last button counts too: two buttons make 2 * 106 = 212.
    buttonRow->setSize (buttonStep * buttonTexts.size(), buttonHeight);
    for (const auto& text : buttonTexts)
        pushButton (text);

    // The row takes the lowest 26 px of the content, then the gap comes off above it: a content
    // 100 high drops to 74, the row is centred 13 px below that edge, and 60 remain.
    const int c = std::min (content->getHeight(), buttonHeight);
    content->setSize (content->getWidth(), content->getHeight() - c);
    const juce::Point<int> centre (content->getX() + content->getWidth() / 2, content->getBottom() + c / 2);
    buttonRow->addTo (*panel, Bounds (centre.x - buttonRow->getWidth() / 2, centre.y - buttonRow->getHeight() / 2,
                                      buttonRow->getWidth(), buttonRow->getHeight()));
    content->setSize (content->getWidth(), content->getHeight() - std::min (content->getHeight(), buttonGap));
}

void ButtonRowDialog::pushButton (const juce::String& text)
{
    const int index = (int) buttons.size();
    auto* button = new ClickControl (*provider, {});
    button->addElement (ElementId (ElementNames::BACK),
                        std::make_unique<BackgroundElement> (*provider, StyleWrapper (&BaseStyles::dialogButtonBackground)));
    button->addElement (ElementId (ElementNames::LABEL),
                        std::make_unique<LabelElement> (*provider, LabelText (text), StyleWrapper (&BaseStyles::dialogButtonLabel)));
    // The weak reference is to the base class, where it is declared, so the click casts back to
    // this class; it yields null once the dialog is gone.
    juce::WeakReference<AbstractDialog> self (this);
    button->setOnClick ([self, button, index]
                        {
                            if (auto* dialog = dynamic_cast<ButtonRowDialog*> (self.get()))
                                dialog->buttonPressed (button, index);
                        });
    button->addTo (*buttonRow, Bounds (buttonStep * index, 0, buttonWidth, buttonHeight));
    buttons.push_back (button);
}

void ButtonRowDialog::layoutContent (juce::Point<int> delta)
{
    TitleDialog::layoutContent (delta);
    // The buttons keep their size; the row stays centred under the content.
    if (buttonRow != nullptr)
        buttonRow->setTopLeftPosition (buttonRow->getX() + delta.x / 2, buttonRow->getY() + delta.y);
}

void ButtonRowDialog::deliverResult (int index)
{
    if (resultDelivered)
        return;
    // Set before the report: if the callback deletes the shade, shadeBeingDeleted must not report
    // -1 as well.
    resultDelivered = true;

    juce::WeakReference<AbstractDialog> self (this);
    reportResult (index);
    if (self == nullptr)
        return; // the report tore the dialog down
    destroyUi();
}

void ButtonRowDialog::shadeBeingDeleted()
{
    // The shade went without a press (the editor closed, the layer was
    // removed): -1, unless a result went out already. There is no UI left.
    buttons.clear();
    buttonRow = nullptr;
    panel = nullptr;
    content = nullptr;
    titleLabel = nullptr;
    textRows.clear();
    noteRows.clear();
    if (! resultDelivered)
    {
        resultDelivered = true;
        // The dialog is still whole here, as its delete comes afterwards, so the subclass's
        // reportResult is reached.
        reportResult (-1);
    }
}
