/*
 * Stacks a text and a note in the content and passes the pressed index on to the result callback.
 * createUi places the rows as if the text took one line; afterBuild then measures the wrapping and
 * corrects the note's position and the dialog's height.
 */
#include "ui/dialogs/ConfirmDialog.h"

#include "ui/text/RegionClickControl.h"

ConfirmDialog::ConfirmDialog (int heightToUse, juce::String titleToUse, juce::StringArray buttons, juce::String textToUse,
                              juce::String noteToUse)
    : ButtonRowDialog (dialogWidth, heightToUse, std::move (titleToUse), std::move (buttons)),
      DialogCallbackHandler<int> (static_cast<AbstractDialog&> (*this)),
      text (std::move (textToUse)),
      note (std::move (noteToUse))
{
}

void ConfirmDialog::createUi (const ServiceProvider& providerToUse, juce::Component* parent)
{
    ButtonRowDialog::createUi (providerToUse, parent);
    if (content == nullptr)
        return;
    textRow = addTextRowTo (text);
    noteRow = addNoteRow (note);
    if (textRow != nullptr)
        textRow->setTopLeftPosition (0, 0);
    if (noteRow != nullptr)
        noteRow->setTopLeftPosition (0, noteTop);
}

void ConfirmDialog::afterBuild()
{
    ButtonRowDialog::afterBuild();
    if (textRow == nullptr || noteRow == nullptr)
        return;
    // With 16 px lines, a text on three lines has 32 px extra: the note moves from 19 to 51, and
    // with a one-line note the content grows by 32.
    const int a = rowExtraHeight (textRow);
    noteRow->setTopLeftPosition (noteRow->getX(), noteRow->getY() + a);
    const int b = rowExtraHeight (noteRow);
    if (a + b >= 1)
        layoutContent ({ 0, a + b });
}

void ConfirmDialog::buttonPressed (ClickControl*, int index)
{
    deliverResult (index);
}

void ConfirmDialog::reportResult (int index)
{
    callResultCallback (index);
}
