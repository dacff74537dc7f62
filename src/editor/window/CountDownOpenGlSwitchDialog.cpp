/*
 * Connects the countdown to an overlay dialog whose lifetimes are independent. The countdown holds
 * a prompt, the dialog owns itself once opened, and each keeps a plain pointer to the other.
 * Whichever is destroyed first clears the pointer in the other, and calls on a prompt whose dialog
 * has gone do nothing.
 */
#include "editor/window/CountDownOpenGlSwitchDialog.h"

#include "ui/Dialogs.h"
#include "ui/text/RegionClickControl.h"
#include "ui/text/TextElement.h"

// The countdown's handle on the dialog; the dialog may go first (its shade
// deleted with the editor), and then tells the handle.
class CountDownOpenGlSwitchDialog::Prompt : public OpenGlSwitchCountdown::Prompt
{
public:
    explicit Prompt (CountDownOpenGlSwitchDialog& d) : dialog (&d) { d.prompt = this; }

    // Dropping the handle leaves the dialog open; it only cuts the link.
    ~Prompt() override
    {
        if (dialog != nullptr)
            dialog->prompt = nullptr;
    }

    void setCountdownText (const juce::String& text) override
    {
        if (dialog != nullptr)
            dialog->setCountdownText (text);
    }

    void close() override
    {
        if (dialog != nullptr)
            dialog->closeWithTimeOut();
    }

    // Null once the dialog has been destroyed.
    CountDownOpenGlSwitchDialog* dialog;
};

CountDownOpenGlSwitchDialog::CountDownOpenGlSwitchDialog (const OpenGlSwitchCountdown::PromptTexts& texts)
    : ConfirmDialog (dialogHeight, texts.title, { texts.yesButton, texts.noButton }, texts.question, texts.countdown)
{
}

CountDownOpenGlSwitchDialog::~CountDownOpenGlSwitchDialog()
{
    if (prompt != nullptr)
        prompt->dialog = nullptr;
}

void CountDownOpenGlSwitchDialog::setCountdownText (const juce::String& text)
{
    // The row may have no text element; the update is then skipped.
    if (auto* element = textOf (noteRow))
    {
        element->setText (text);
        noteRow->repaint();
    }
}

juce::String CountDownOpenGlSwitchDialog::getCountdownText() const
{
    auto* element = textOf (noteRow);
    return element != nullptr ? element->getText() : juce::String();
}

void CountDownOpenGlSwitchDialog::closeWithTimeOut()
{
    // A result already delivered makes this do nothing.
    deliverResult (OpenGlSwitchCountdown::timedOut);
}

OpenGlSwitchCountdown::PromptFactory CountDownOpenGlSwitchDialog::promptFactory (Dialogs& dialogs)
{
    // Holds the service by reference, so it must outlive the factory.
    return [&dialogs] (const OpenGlSwitchCountdown::PromptTexts& texts, std::function<void (int)> answer)
        -> std::unique_ptr<OpenGlSwitchCountdown::Prompt>
    {
        auto* dialog = new CountDownOpenGlSwitchDialog (texts);
        // The prompt must exist before the dialog opens. If opening destroys the dialog, its
        // destructor clears the prompt's pointer; a prompt made afterwards would be given a
        // deleted dialog.
        auto prompt = std::make_unique<Prompt> (*dialog);
        // Without a parent the dialog answers -1 at once and is gone.
        dialogs.prepareDialog (dialog)->open (std::move (answer));
        return prompt;
    };
}

CountDownOpenGlSwitchDialog* CountDownOpenGlSwitchDialog::dialogOf (OpenGlSwitchCountdown::Prompt* prompt)
{
    // The cast gives null for a null prompt or one of another class.
    auto* ours = dynamic_cast<Prompt*> (prompt);
    return ours != nullptr ? ours->dialog : nullptr;
}
