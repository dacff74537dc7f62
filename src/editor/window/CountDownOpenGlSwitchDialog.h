#pragma once

#include "editor/window/OpenGlSwitchCountdown.h"
#include "ui/dialogs/ConfirmDialog.h"

class Dialogs;

// The question that follows switching OpenGL on, as an overlay dialog of
// 416 x 164: the title, the question, the countdown line below it and the
// buttons yes (0) and no (1). The editor's OpenGlSwitchCountdown counts and
// updates the countdown line; when it runs out the dialog closes with the
// result 2. Shown through the Dialogs service, over its parent; it owns
// itself from its opening on, like every dialog. Message thread.
class CountDownOpenGlSwitchDialog : public ConfirmDialog
{
public:
    static constexpr int dialogHeight = 164;

    explicit CountDownOpenGlSwitchDialog (const OpenGlSwitchCountdown::PromptTexts& texts);
    ~CountDownOpenGlSwitchDialog() override;

    // The countdown line's text.
    void setCountdownText (const juce::String& text);
    juce::String getCountdownText() const;

    // Closes the dialog with the time-out's result, unless it has answered.
    void closeWithTimeOut();

    // Makes and opens the dialog through the service for each question of
    // the countdown.
    static OpenGlSwitchCountdown::PromptFactory promptFactory (Dialogs& dialogs);

    // The dialog behind a prompt that promptFactory made, while it is open.
    static CountDownOpenGlSwitchDialog* dialogOf (OpenGlSwitchCountdown::Prompt* prompt);

private:
    class Prompt;
    Prompt* prompt = nullptr;   // told when the dialog goes
};
